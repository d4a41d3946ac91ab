#pragma once
// One exceedance log: which parameter went past its limits (type code), the aircraft and
// engine serial numbers, when, the peak, four thresholds and the times to and above each.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/logs/common/byte_io.h"
#include "core/logs/common/log_time_stamp.h"

namespace tavo {

struct ExceedanceRecord {
  std::uint8_t typeCode = 0;
  std::uint8_t dataLogFileNumber = 0;  // the data log's number less one
  std::array<std::uint8_t, 2> unused{};  // kept byte for byte
  std::string aircraftNumber = std::string(12, ' ');
  std::string leftEngineSerial = std::string(12, ' ');
  std::string rightEngineSerial = std::string(12, ' ');
  LogTimeStamp time;
  std::int16_t peak = 0;  // raw; divided by the type's divisor
  std::int16_t timeToPeak = 0;  // seconds, as every time below
  std::int16_t timeAboveThreshold1 = 0;
  std::int16_t timeToThreshold2 = 0;
  std::int16_t timeAboveThreshold2 = 0;
  std::int16_t timeToThreshold3 = 0;
  std::int16_t timeAboveThreshold3 = 0;
  std::int16_t timeToThreshold4 = 0;
  std::int16_t timeAboveThreshold4 = 0;
  std::int16_t threshold1 = 0;  // raw, as the peak
  std::int16_t threshold2 = 0;
  std::int16_t threshold3 = 0;
  std::int16_t threshold4 = 0;

  static constexpr std::size_t kSize = 72;

  // `bytes` holds at least kSize bytes (std::length_error otherwise).
  static ExceedanceRecord decode(std::span<const std::uint8_t> bytes);
  Bytes encode() const;
  bool operator==(const ExceedanceRecord&) const = default;
};

}  // namespace tavo
