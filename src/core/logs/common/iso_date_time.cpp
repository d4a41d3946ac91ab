#include "core/logs/common/iso_date_time.h"

#include <cstdio>

namespace tavo {

bool IsValidLogDateTime(const LogTimeStamp& s) {
  return s.year <= 99 && s.month >= 1 && s.month <= 12 && s.day >= 1 && s.day <= 31 && s.hour < 24 && s.minute < 60 &&
         s.second < 60;
}

std::string IsoDateTime(const LogTimeStamp& s) {
  if (!IsValidLogDateTime(s)) return "Invalid Date";
  const int year = (s.year >= 90 ? 1900 : 2000) + s.year;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, s.month, s.day, s.hour, s.minute,
                s.second);
  return text;
}

}  // namespace tavo
