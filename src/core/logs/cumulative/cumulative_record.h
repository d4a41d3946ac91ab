#pragma once
// The cumulative log as stored in cum.dn, cum.bak and cum.up: running totals of the aircraft
// and of its two engines' modules, 346 bytes, little-endian, no gaps.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/logs/common/byte_io.h"
#include "core/logs/common/log_time_stamp.h"

namespace tavo {

// Per-engine totals, 50 bytes. Times are hundredths of an hour unless noted.
struct EngineCumulative {
  std::int16_t gearBoxSsoCount = 0;
  std::int16_t gearBoxFsoCount = 0;
  std::int32_t gearBoxTsoTime = 0;
  std::int16_t gearBoxReserved = 0;  // never shown or edited, written back unchanged
  std::int32_t gearBoxTsnTime = 0;
  std::int16_t powerModuleSsoCount = 0;
  std::int16_t powerModuleFsoCount = 0;
  std::int32_t powerModuleTsoTime = 0;
  std::int16_t powerModuleReserved = 0;  // never shown or edited, written back unchanged
  std::int32_t powerModuleTsnTime = 0;
  std::int16_t oeiExcrunCount = 0;       // "2.5 OEI Excruns"
  std::int16_t oeiTotalTime = 0;         // "Total Time 2.5 OEI", tenths of a minute
  std::int16_t impellerCycles = 0;
  std::int32_t impellerHours = 0;
  std::int16_t diskCompTurbCycles = 0;
  std::int32_t diskCompTurbHours = 0;
  std::int16_t diskPowerTurbCycles = 0;
  std::int32_t diskPowerTurbHours = 0;

  static constexpr std::size_t kSize = 50;
  static EngineCumulative read(ByteReader& in);
  void write(ByteWriter& out) const;
  bool operator==(const EngineCumulative&) const = default;
};

// Text fields hold their stored bytes (NULs included); encoding pads them with blanks or
// cuts them to their width. Per-engine fields are indexed 0 = left, 1 = right.
struct CumulativeRecord {
  static constexpr std::size_t kTextWidth = 12;
  static constexpr std::size_t kReservedTexts = 6;

  LogTimeStamp timeStamp;
  std::string aircraftNumber;  // 12 bytes; the first 8 are shown
  std::array<std::string, 2> engineSerial;
  std::array<std::string, 2> gearBoxSerial;
  std::array<std::string, 2> powerModuleSerial;
  std::array<std::string, 2> impellerSerial;
  std::array<std::string, 2> diskCompTurbSerial;
  std::array<std::string, 2> diskPowerTurbSerial;
  std::array<std::string, kReservedTexts> reservedText;  // never shown, kept byte for byte
  std::int16_t numberOfFlights = 0;
  std::int32_t totalFlightTime = 0;  // hundredths of an hour
  std::int32_t lastFlightTime = 0;   // hundredths of an hour
  std::int16_t chipBurnCount = 0;    // "Xmsn Chip Burn Cnts"
  std::array<EngineCumulative, 2> engines;

  static constexpr std::size_t kSize = 346;

  // `bytes` must hold at least kSize bytes; throws std::invalid_argument otherwise.
  static CumulativeRecord decode(std::span<const std::uint8_t> bytes);
  Bytes encode() const;
  bool operator==(const CumulativeRecord&) const = default;
};

}  // namespace tavo
