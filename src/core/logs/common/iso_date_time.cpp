/*
 * Converts between log time stamps, ISO 8601 text and std::chrono time points. IsValidLogDateTime
 * gates IsoDateTime, which expands the two-digit year with FullYear. IsoUtcText writes the "Z"
 * form that ParseIsoUtc reads back.
 */
#include "core/logs/common/iso_date_time.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace tavo {

bool IsValidLogDateTime(const LogTimeStamp& s) {
  using namespace std::chrono;
  // The month's own length, leap years included: 29 February 2003 and 31 April are no dates.
  const year_month_day date{year{FullYear(s.year)}, month{s.month}, day{s.day}};
  return s.year <= 99 && date.ok() && s.hour < 24 && s.minute < 60 && s.second < 60;
}

std::string IsoDateTime(const LogTimeStamp& s) {
  if (!IsValidLogDateTime(s)) return "Invalid Date";
  const int year = FullYear(s.year);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, s.month, s.day, s.hour, s.minute,
                s.second);
  return text;
}

std::string IsoUtcText(std::chrono::sys_seconds at) {
  using namespace std::chrono;
  // floor rather than a cast, so a time before 1970 still splits into a day and a non-negative
  // time of day.
  const auto day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss time{at - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                static_cast<long>(time.seconds().count()));
  return text;
}

std::optional<std::chrono::sys_seconds> ParseIsoUtc(std::string_view text) {
  using namespace std::chrono;
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, se = 0;
  char zone = 0;
  const std::string copy(text);
  // All seven fields must be read, the last being the zone character, and that character must be
  // "Z".
  if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u%c", &y, &mo, &d, &h, &mi, &se, &zone) != 7 || zone != 'Z')
    return std::nullopt;
  const year_month_day date{year{y}, month{mo}, day{d}};
  // ok() rejects month 0 or 13 and any day the month does not have.
  if (!date.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
  return sys_days{date} + hours{h} + minutes{mi} + seconds{se};
}

}  // namespace tavo
