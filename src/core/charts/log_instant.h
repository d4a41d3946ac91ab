#pragma once
// A log's time stamp as a point in time, for charts and "last 30 days" counts. The unit keeps
// two-digit years; the century follows the date rule of every view (90 and above 19xx).

#include <chrono>
#include <optional>

#include "core/logs/common/log_time_stamp.h"

namespace tavo {

using LogInstant = std::chrono::sys_seconds;

// Nothing when the stamp is not a real date and time (month 13, Feb 30, hour 24 ...).
std::optional<LogInstant> ToLogInstant(const LogTimeStamp& stamp);

// Seconds since 1970-01-01 00:00, the charts' time axis.
inline double ToAxisSeconds(LogInstant instant) { return static_cast<double>(instant.time_since_epoch().count()); }

}  // namespace tavo
