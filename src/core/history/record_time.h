#pragma once
// A record's own time as the history stores keep it: ISO 8601, empty when the record holds
// no valid date.

#include <string>

#include "core/history/log_kind.h"
#include "core/logs/common/byte_io.h"
#include "core/logs/common/log_time_stamp.h"

namespace tavo {

// The stamp in ISO 8601; empty when it is no valid date and time.
std::string StampText(const LogTimeStamp& stamp);

// The record's time stamp (window 1's for a data log, the configuration change for a setup
// log).
std::string RecordedAt(LogKind kind, const Bytes& bytes);

}  // namespace tavo
