#pragma once
// One fault log: the fault words of the unit, the aircraft, the sensors, the balance
// monitoring and each engine's EEC at one moment. A set bit is one fault.

#include <cstdint>
#include <span>
#include <string>

#include "core/logs/common/byte_io.h"
#include "core/logs/common/log_time_stamp.h"

namespace tavo {

struct FaultRecord {
  LogTimeStamp time;
  std::string aircraftNumber = std::string(12, ' ');
  std::string leftEngineSerial = std::string(12, ' ');
  std::string rightEngineSerial = std::string(12, ' ');
  std::uint16_t aircraftFault = 0;
  std::uint16_t tavoFault1 = 0;
  std::uint16_t tavoFault2 = 0;
  std::uint16_t bmsFault = 0;
  std::uint16_t sensorFault = 0;
  std::uint16_t leftDscwd1 = 0;
  std::uint16_t rightDscwd1 = 0;
  std::uint16_t leftNcfur1 = 0;
  std::uint16_t rightNcfur1 = 0;
  std::uint16_t leftNcfur2 = 0;
  std::uint16_t rightNcfur2 = 0;
  std::uint16_t leftNcfur3 = 0;
  std::uint16_t rightNcfur3 = 0;
  std::uint16_t leftCfur1 = 0;
  std::uint16_t rightCfur1 = 0;

  static constexpr std::size_t kSize = 72;

  // `bytes` holds at least kSize bytes (std::length_error otherwise).
  static FaultRecord decode(std::span<const std::uint8_t> bytes);
  Bytes encode() const;
  bool operator==(const FaultRecord&) const = default;
};

}  // namespace tavo
