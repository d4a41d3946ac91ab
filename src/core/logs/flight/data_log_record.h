#pragma once
// One data log as the unit records it: two capture windows of 45 seconds, each with its
// time stamp, 45 one-hertz samples of the slow parameters and 180 four-hertz samples of
// the fast engine and rotor parameters.

#include <array>
#include <cstdint>
#include <span>

#include "core/logs/common/byte_io.h"
#include "core/logs/common/log_time_stamp.h"

namespace tavo {

// A data log file holds 1 to 5 logs; any other stored count is taken as 0.
inline constexpr std::int16_t kMaxDataLogs = 5;

struct OneHertzSample {
  std::int16_t leftEot = 0;             // deg C
  std::int16_t rightEot = 0;
  std::int16_t leftEop = 0;             // PSI
  std::int16_t rightEop = 0;
  std::int16_t xot = 0;                 // deg C
  std::int16_t xop = 0;                 // PSI
  std::int16_t leftGeneratorLoad = 0;   // %
  std::int16_t rightGeneratorLoad = 0;
  std::int16_t batteryVoltage = 0;      // volts DC
  std::int16_t hop1 = 0;                // PSI
  std::int16_t hop2 = 0;
  std::int16_t pedalPosition = 0;       // %; kInvalidPedalPosition when not valid
  std::int16_t oat = 0;                 // tenths of a deg C
  std::int16_t pressureAltitude = 0;    // feet
  // Two 4-byte fields nothing shows; kept so that a record written back is the one read.
  std::array<std::uint8_t, 4> unused1{};
  std::array<std::uint8_t, 4> unused2{};

  static constexpr std::size_t kSize = 36;
  static constexpr std::int16_t kInvalidPedalPosition = INT16_MIN;  // bit pattern 0x8000

  static OneHertzSample read(ByteReader& in);
  void write(ByteWriter& out) const;
  bool operator==(const OneHertzSample&) const = default;
};

struct FourHertzSample {
  std::int16_t leftNg = 0;   // 1/20 %
  std::int16_t rightNg = 0;
  std::int16_t leftNp = 0;   // 1/20 %
  std::int16_t rightNp = 0;
  std::int16_t nr = 0;       // %
  float leftQl = 0;          // %
  float rightQl = 0;
  std::int16_t leftEgt = 0;  // deg C
  std::int16_t rightEgt = 0;
  std::int16_t clp = 0;      // %

  static constexpr std::size_t kSize = 24;

  static FourHertzSample read(ByteReader& in);
  void write(ByteWriter& out) const;
  bool operator==(const FourHertzSample&) const = default;
};

struct DataWindow {
  LogTimeStamp time;
  std::array<OneHertzSample, 45> oneHertz{};
  std::array<FourHertzSample, 180> fourHertz{};

  static constexpr std::size_t kOneHertzOffset = 6;
  static constexpr std::size_t kFourHertzOffset = kOneHertzOffset + 45 * OneHertzSample::kSize;  // 1626
  static constexpr std::size_t kSize = kFourHertzOffset + 180 * FourHertzSample::kSize;        // 5946

  static DataWindow read(ByteReader& in);
  void write(ByteWriter& out) const;
  bool operator==(const DataWindow&) const = default;
};

struct DataLogRecord {
  std::array<DataWindow, 2> window{};

  static constexpr std::size_t kSize = 2 * DataWindow::kSize;  // 11892

  // `bytes` holds at least kSize bytes (std::length_error otherwise).
  static DataLogRecord decode(std::span<const std::uint8_t> bytes);
  Bytes encode() const;
  bool operator==(const DataLogRecord&) const = default;
};

}  // namespace tavo
