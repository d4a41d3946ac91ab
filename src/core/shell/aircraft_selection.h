#pragma once
// The aircraft database: one directory per aircraft under AIR_CATA, with "BMS" and
// "HUSK" and the six log directories below "HUSK", and the confirmation of the aircraft
// selection, callable without a form (the GUI's FrmAircraft and the command line's download
// use the same function).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/program_state.h"

namespace tavo {

namespace fs = std::filesystem;

inline constexpr std::size_t kAircraftNumberWidth = 8;
// The six log directories below "HUSK", in the order they are created.
inline constexpr std::string_view kHuskLogDirectories[] = {"cum", "setup", "fault", "trend", "data", "xcd"};

// The entries of the database root (directories and plain files alike, "." and ".." left
// out), sorted by name without regard to letter case. Empty when the root cannot be listed.
std::vector<std::string> ListAircraftDatabase(const fs::path& databaseRoot);

// What typing leaves in the aircraft number box: its first 8 characters (a UTF-8 sequence is
// never split).
std::string CutAircraftNumberText(std::string_view text);

// An aircraft number as ProgramState keeps it: upper case, left-aligned, blank-padded (or
// cut) to 8 characters.
std::string PadAircraftNumber(std::string_view text);

// Why an aircraft number cannot name a directory, or empty when it can. The number becomes a
// directory name: it may hold no path separator, drive colon or control character, and may
// not be "." or "..".
std::string UnsafeAircraftNumberMessage(std::string_view number);

enum class AircraftSelectionStatus {
  Selected,     // the aircraft is the current one; its directories exist as the rules made them
  BlankNumber,  // "An Aircraft Number MUST" / "be Selected"; the form stays open
  Refused,      // the number cannot name a directory; nothing was changed or created
};

struct AircraftSelectionResult {
  AircraftSelectionStatus status = AircraftSelectionStatus::Selected;
  std::string message;                  // for BlankNumber and Refused
  bool known = false;                   // one of the listed entries is this aircraft
  std::vector<fs::path> createdDirectories;  // in the order they were created
};

inline constexpr std::string_view kBlankAircraftNumberMessage = "An Aircraft Number MUST\nbe Selected";

// Creates "HUSK" and each of its six log directories that is missing (in any letter case) in
// an existing aircraft directory; returns those created, in order. Errors are ignored.
std::vector<fs::path> MakeMissingLogDirectories(const fs::path& aircraftDir);

// "&Ok" of the aircraft selection with the typed (or picked) number, the chosen engine type and
// the entries the form listed when it opened. Sets AircraftNumber, AircraftName and EngineType
// (also for a blank number, as the form does), then AircraftDir, and creates the directories:
// a known aircraft gets every missing log directory (a half-made aircraft is completed); a new
// one gets its directory, "BMS", "HUSK" and the six log directories, existing ones skipped.
// Errors while creating directories are ignored. A refused number changes nothing.
AircraftSelectionResult ConfirmAircraftSelection(ProgramState& state, std::string_view typedNumber,
                                                 std::string_view engineType,
                                                 const std::vector<std::string>& listedEntries);

// The same with the entries of the database root listed now: for callers without a form
// (the command line's download).
AircraftSelectionResult SelectAircraft(ProgramState& state, std::string_view number,
                                       std::string_view engineType = "PWC");

}  // namespace tavo
