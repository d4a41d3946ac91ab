#pragma once
// What callers read from the log history: an aircraft's trend logs decoded, for charts and
// trend work, and the one-line listing of any record.

#include <string>
#include <string_view>
#include <vector>

#include "core/history/history_store.h"
#include "core/logs/flight/trend_record.h"

namespace tavo {

// Every trend log stored for `aircraft`, oldest first.
std::vector<TrendRecord> TrendHistory(const HistoryStore& store, std::string_view aircraft);

// Trend records of the store, decoded, in their order.
std::vector<TrendRecord> DecodeTrendLogs(const std::vector<HistoryRecord>& records);

// A record on one line, fields separated by tabs: its date (ISO 8601, or "Invalid Date"), its
// type, what it says in short (a trend log's engine, serial, TSO and margins; an
// exceedance's type, peak and time above threshold 1; a fault log's set bits; ...) and the
// file it came from.
std::string HistoryListLine(const HistoryRecord& record);

}  // namespace tavo
