#pragma once
// The six plain binary bytes of date and time that every log record carries.

#include <cstdint>

#include "core/logs/common/byte_io.h"

namespace tavo {

struct LogTimeStamp {
  std::uint8_t year = 0;  // within the century, 0 to 99
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;

  static constexpr std::size_t kSize = 6;

  static LogTimeStamp read(ByteReader& in) {
    LogTimeStamp t;
    t.year = in.u8();
    t.month = in.u8();
    t.day = in.u8();
    t.hour = in.u8();
    t.minute = in.u8();
    t.second = in.u8();
    return t;
  }
  void write(ByteWriter& out) const {
    out.u8(year);
    out.u8(month);
    out.u8(day);
    out.u8(hour);
    out.u8(minute);
    out.u8(second);
  }
  bool operator==(const LogTimeStamp&) const = default;
};

}  // namespace tavo
