#include "core/charts/log_instant.h"

#include "core/logs/common/iso_date_time.h"

namespace tavo {

std::optional<LogInstant> ToLogInstant(const LogTimeStamp& stamp) {
  using namespace std::chrono;
  // The same stamps as the views and the history call valid.
  if (!IsValidLogDateTime(stamp)) return std::nullopt;
  const year_month_day date{year{FullYear(stamp.year)}, month{stamp.month}, day{stamp.day}};
  return sys_days{date} + hours{stamp.hour} + minutes{stamp.minute} + seconds{stamp.second};
}

}  // namespace tavo
