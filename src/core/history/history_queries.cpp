/*
 * Turns history records into what callers show. TrendHistory queries one aircraft's trend records
 * and decodes them through DecodeTrendLogs. HistoryListLine joins a record's date, type name,
 * Summary and source with tabs. Summary decodes the bytes by the record's kind and picks a few
 * fields of each kind.
 */
#include "core/history/history_queries.h"

#include "core/export/csv_writer.h"
#include "core/logs/common/field_format.h"
#include "core/logs/common/iso_date_time.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/cumulative/cumulative_values.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_types.h"
#include "core/logs/flight/fault_words.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/flight_values.h"
#include "core/logs/setup/setup_record.h"

namespace tavo {
namespace {

std::string FaultSummary(const FaultRecord& r) {
  std::string text;
  for (const FaultWord& word : kFaultWords) {
    // A word of 0 has no set bits and is left out; the others are listed by bit number.
    if (r.*word.field == 0) continue;
    if (!text.empty()) text += "; ";
    text += std::string(word.name) + ": " + SetBitNumbers(r.*word.field);
  }
  return text.empty() ? "no fault bits set" : text;
}

std::string Summary(const HistoryRecord& record) {
  switch (record.kind) {
    case LogKind::Data: {
      const DataLogRecord r = DataLogRecord::decode(record.bytes);
      return "window 1 " + IsoDateTime(r.window[0].time) + ", window 2 " + IsoDateTime(r.window[1].time);
    }
    case LogKind::Exceedance: {
      const ExceedanceRecord r = ExceedanceRecord::decode(record.bytes);
      const ExceedanceValues v = DeriveExceedanceValues(r);
      return LogTextToUtf8(v.typeName) + ", peak " + FormatDecimals(v.peak, 2) + " " + LogTextToUtf8(v.unit) +
             ", " + std::to_string(r.timeAboveThreshold1) + " s above threshold 1";
    }
    case LogKind::Fault:
      return FaultSummary(FaultRecord::decode(record.bytes));
    case LogKind::Trend: {
      const TrendRecord r = TrendRecord::decode(record.bytes);
      // The TSO is held in hundredths: 123456 shows as 1234.56.
      return std::string(EngineSideText(r.engineSide)) + " " + LogTextToUtf8(r.engineSerial) + ", TSO " +
             FormatDecimals(r.engineTso / 100.0, 2) + ", Ng margin " + FormatMargin(r.ngMargin) +
             ", EGT margin " + FormatMargin(r.egtMargin);
    }
    case LogKind::Cumulative: {
      const CumulativeRecord r = CumulativeRecord::decode(record.bytes);
      return std::to_string(r.numberOfFlights) + " flights, total flight time " + FormatHundredths(r.totalFlightTime);
    }
    case LogKind::Setup:
      return "setup ID " + LogTextToUtf8(SetupRecord::decode(record.bytes).setupId);
  }
  // Reached only for a kind outside the enumerators, which gets an empty summary.
  return {};
}

}  // namespace

std::vector<TrendRecord> TrendHistory(const HistoryStore& store, std::string_view aircraft) {
  HistoryQuery query;
  query.aircraft = std::string(aircraft);
  query.kind = LogKind::Trend;
  // An empty from and to set no date bound; the query's skipped count is dropped here.
  return DecodeTrendLogs(store.query(query).records);
}

std::vector<TrendRecord> DecodeTrendLogs(const std::vector<HistoryRecord>& records) {
  std::vector<TrendRecord> logs;
  logs.reserve(records.size());
  // Each record is decoded as a trend record whatever its kind, so callers pass trend records
  // only.
  for (const HistoryRecord& record : records) logs.push_back(TrendRecord::decode(record.bytes));
  return logs;
}

std::string HistoryListLine(const HistoryRecord& record) {
  return (record.recordedAt.empty() ? std::string("Invalid Date") : record.recordedAt) + "\t" +
         std::string(InfoOf(record.kind).name) + "\t" + Summary(record) + "\t" + record.source;
}

}  // namespace tavo
