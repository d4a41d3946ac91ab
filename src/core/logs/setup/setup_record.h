#pragma once
// The setup log as stored in setup.dn, setup.bak and setup.up: installations, calibration
// codes, software part numbers, the setup ID and per-engine constants, 630 bytes,
// little-endian, no gaps.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/logs/common/byte_io.h"
#include "core/logs/common/log_time_stamp.h"

namespace tavo {

// Per-engine constants, 188 bytes: nine 32-bit floats, then nineteen 64-bit floats.
struct EngineSetup {
  float k2 = 0;  // "Max Ng Norm (K2)"
  float k3 = 0;  // "Ng Cor Factor (K3)"
  float k5 = 0;  // "Max EGT Norm (K5)"
  float k6 = 0;  // "EGT Cor Factor (K6)"
  float k8 = 0;  // "Ng Gain Flt Cor (K8)"
  float k9 = 0;  // "EGT Gain Flt Cor (K9)"
  float scqbi = 0;
  float scqgi = 0;
  float scmgtt = 0;
  // ALT EGT constants.
  double a1 = 0, a2 = 0, a3 = 0, a4 = 0;
  double b1 = 0, b2 = 0, b3 = 0, b4 = 0;
  double c1 = 0, c2 = 0, c3 = 0, c4 = 0;
  double d1 = 0, d2 = 0, d3 = 0, d4 = 0;
  // ALT QIND constants.
  double q1 = 0, q2 = 0, q3 = 0;

  static constexpr std::size_t kSize = 188;
  static EngineSetup read(ByteReader& in);
  void write(ByteWriter& out) const;
  bool operator==(const EngineSetup&) const = default;
};

// Text fields hold their stored bytes (NULs included); encoding pads them with blanks or
// cuts them to their width. Engines are indexed 0 = left, 1 = right.
struct SetupRecord {
  static constexpr std::size_t kTextWidth = 12;
  static constexpr std::size_t kSetupIdWidth = 8;
  static constexpr std::size_t kReservedTexts = 12;

  std::string aircraftNumber;                            // 12 bytes; the first 8 are shown
  std::array<std::string, kReservedTexts> reservedText;  // never shown, kept byte for byte
  // Software part numbers in stored order (the top level one is stored last, shown first).
  std::string operationalSoftwarePartNumber;
  std::string maintenanceSoftwarePartNumber;
  std::string bmsopSoftwarePartNumber;
  std::string bmsbpSoftwarePartNumber;
  std::string bmsbmSoftwarePartNumber;
  std::string topLevelSoftwarePartNumber;
  std::array<EngineSetup, 2> engines;
  LogTimeStamp configChangeTimeStamp;
  std::string setupId;  // 8 bytes
  // Stored in this order; the hook weight code is shown last.
  std::int16_t hookWeightCalibrationCode = 0;
  std::int16_t ipsInstallation = 0;
  std::int16_t heatDefogInstallation = 0;
  std::int16_t rotorBrakeInstallation = 0;
  std::int16_t fwdFuelProbeCalibrationCode = 0;
  std::int16_t aftFuelProbeCalibrationCode = 0;

  static constexpr std::size_t kSize = 630;

  // `bytes` must hold at least kSize bytes; throws std::invalid_argument otherwise.
  static SetupRecord decode(std::span<const std::uint8_t> bytes);
  Bytes encode() const;
  bool operator==(const SetupRecord&) const = default;
};

}  // namespace tavo
