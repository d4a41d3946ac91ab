#pragma once
// The BMS launch of the main menu's "&BMS Menus" (the aircraft selection
// before it is the caller's): copies the balance-monitoring programs into the
// aircraft's "BMS" directory and starts BMSXFER.EXE there.

#include "core/shell/dialogs.h"
#include "core/shell/program_launcher.h"
#include "core/shell/program_state.h"

namespace tavo {

class SerialPort;

inline constexpr std::string_view kBmsQuestion = "Activate the Chadwick-Helmuth BMS Software\n\nContinue?";
inline constexpr std::string_view kBmsNotFoundMessage = "Cannot find BMSXFER.EXE file";

enum class BmsLaunchResult { Cancelled, Started, Failed };

// Asks the question (OK/Cancel); on OK closes the serial port (when there is one and it is
// open), copies InstallDir's BMSXFER.EXE and BMSLOAD.EXE (names matched without regard to
// case) into AircraftDbRoot/AircraftName/BMS, overwriting, and starts BMSXFER.EXE there with
// "/E100 /PW" for a level-3 user, "/E100" otherwise, without waiting. Any failure shows
// "Cannot find BMSXFER.EXE file".
BmsLaunchResult RunBmsLaunch(const ProgramState& state, Dialogs& dialogs, SerialPort* port,
                             ProgramLauncher& launcher);

}  // namespace tavo
