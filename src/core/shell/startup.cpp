#include "core/shell/startup.h"

#include <system_error>

#include "core/files/link_free_directory.h"
#include "core/shell/aircraft_tree_copy.h"

namespace tavo {

void PrepareProgramDirectory(ProgramState& state, const fs::path& programDir) {
  std::error_code ec;
  fs::create_directories(programDir, ec);  // a new --home directory
  fs::remove(programDir / "gpsim.log", ec);
  state.setProgramDirectory(programDir);
  // Nothing below it is written through a linked folder from now on.
  ProtectProgramDirectory(programDir);
  fs::create_directory(state.AircraftDbRoot, ec);
  // A restore cut short by a crash: its partial copy goes, an aircraft moved aside comes back.
  RecoverInterruptedTreeCopies(state.AircraftDbRoot);
  state.LoginLevel = 0;
  state.AircraftNumber = std::string(8, ' ');
  state.EngineType = "PWC";
}

std::string FormatClockDate(const std::tm& date) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int month = date.tm_mon >= 0 && date.tm_mon < 12 ? date.tm_mon : 0;
  return std::string(kMonths[month]) + " " + std::to_string(date.tm_mday) + " " + std::to_string(date.tm_year + 1900);
}

std::string InfoBoxText() {
  return std::string(kMakerName) + " Part Number\n" + std::string(12, ' ') + std::string(kProgramPartNumber) +
         " \n"
         "  \n"
         "Category A MD900 with PW207E Engines\n"
         "          TAVO Ground Data Program\n"
         "          Version " TAVO_VERSION;
}

}  // namespace tavo
