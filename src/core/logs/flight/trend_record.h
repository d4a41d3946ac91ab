#pragma once
// One engine trend snapshot: one engine's serial number and time since overhaul, the
// engine and rotor readings of the moment and the Ng and EGT performance margins.

#include <cstdint>
#include <span>
#include <string>

#include "core/logs/common/byte_io.h"
#include "core/logs/common/log_time_stamp.h"

namespace tavo {

struct TrendRecord {
  LogTimeStamp time;
  std::int16_t engineSide = 0;  // 0 left engine, anything else right
  std::string engineSerial = std::string(12, ' ');
  std::int32_t engineTso = 0;   // hundredths of an hour
  float np = 0;
  float t1 = 0;                 // kInvalidT1 when no valid T1
  float torque = 0;
  float ng = 0;
  float egt = 0;
  std::int16_t eop = 0;
  std::int16_t eot = 0;
  std::int16_t nr = 0;
  std::int16_t xop = 0;
  std::int16_t xot = 0;
  std::int16_t hop1 = 0;
  std::int16_t hop2 = 0;
  std::int16_t pressureAltitude = 0;  // feet
  std::int16_t oat = 0;
  float ngMargin = 0;
  float egtMargin = 0;
  float k3 = 0;
  float k6 = 0;

  static constexpr std::size_t kSize = 78;
  static constexpr float kInvalidT1 = -32768.0f;

  // `bytes` holds at least kSize bytes (std::length_error otherwise).
  static TrendRecord decode(std::span<const std::uint8_t> bytes);
  Bytes encode() const;
  bool operator==(const TrendRecord&) const = default;
};

}  // namespace tavo
