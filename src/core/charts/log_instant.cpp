#include "core/charts/log_instant.h"

namespace tavo {

std::optional<LogInstant> ToLogInstant(const LogTimeStamp& stamp) {
  using namespace std::chrono;
  const int fullYear = (stamp.year >= 90 ? 1900 : 2000) + stamp.year;
  const year_month_day date{year{fullYear}, month{stamp.month}, day{stamp.day}};
  if (!date.ok() || stamp.hour > 23 || stamp.minute > 59 || stamp.second > 59) return std::nullopt;
  return sys_days{date} + hours{stamp.hour} + minutes{stamp.minute} + seconds{stamp.second};
}

}  // namespace tavo
