#pragma once
// A log time stamp in ISO 8601, "2003-12-25T14:05:00", with the century rule of the log
// dates (years 90 to 99 are 19xx, 0 to 89 are 20xx). A stamp that is no real date and time
// (year above 99, month 0 or above 12, a day the month does not have, hour, minute or second
// out of range) gives "Invalid Date".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/logs/common/log_time_stamp.h"

namespace tavo {

// The year of a stamp's two-digit year by the century rule.
inline int FullYear(int twoDigitYear) { return (twoDigitYear >= 90 ? 1900 : 2000) + twoDigitYear; }

std::string IsoDateTime(const LogTimeStamp& stamp);

// A point in time in ISO 8601 UTC, "2024-03-01T12:00:00Z".
std::string IsoUtcText(std::chrono::sys_seconds at);
// The point in time of such a text; nothing for any other text.
std::optional<std::chrono::sys_seconds> ParseIsoUtc(std::string_view text);

// True when the stamp is a real date and time.
bool IsValidLogDateTime(const LogTimeStamp& stamp);

}  // namespace tavo
