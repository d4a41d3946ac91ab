#pragma once
// The six log types as the link moves them: type code, capacity in the unit, raw file in
// the program directory, copy and backup in the aircraft directory, and progress gauge.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "core/shell/program_state.h"

namespace tavo {

struct LinkLogType {
  std::uint8_t code;                     // '0'..'5'
  std::string_view name;                 // "Data" as in "There are NO Data Logs"
  std::int16_t capacity;                 // logs the unit keeps
  std::int16_t wrappedGaugeTotal;        // gauge's 100 % mark when the unit has wrapped
  std::filesystem::path ProgramState::*rawPath;  // raw file in the program directory
  std::string_view aircraftCopy;         // below AircraftDir, matched without regard to case
  std::string_view backupName;           // beside the copy
  std::string_view gauge;
  bool counted;                          // flight logs: counted by the unit, file starts with n
  std::size_t recordSize;                // bytes of one log
};

// Data, exceedance, fault, trend, cumulative, setup, in download order.
std::span<const LinkLogType> LinkLogTypes();

// The type with code `code`, or nullptr.
const LinkLogType* FindLinkLogType(int code);

}  // namespace tavo
