#include "core/logs/common/iso_date_time.h"

#include <cstdio>

namespace tavo {

bool IsValidLogDateTime(const LogTimeStamp& s) {
  return s.year <= 99 && s.month >= 1 && s.month <= 12 && s.day >= 1 && s.day <= 31 && s.hour < 24 && s.minute < 60 &&
         s.second < 60;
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

}  // namespace tavo
