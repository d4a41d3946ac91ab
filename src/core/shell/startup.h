#pragma once
// Start-up of the program (preparing the program directory) and the texts of the main menu: the
// clock date and the Info box.

#include <ctime>
#include <filesystem>
#include <string>

#include "core/shell/program_state.h"

namespace tavo {

namespace fs = std::filesystem;

// The maker and the program's part number shown in the Info box.
inline constexpr std::string_view kMakerName = "Rotorline Avionics";
inline constexpr std::string_view kProgramPartNumber = "RA-900-4471-01";

// Prepares the program directory `programDir` at start-up (creating it when missing): deletes "gpsim.log", sets the
// directories and fixed paths, creates "AIR_CATA" (errors ignored in all three), finishes what a restore cut short by a
// crash left there (RecoverInterruptedTreeCopies), then
// LoginLevel = 0, AircraftNumber = 8 blanks, EngineType = "PWC". The current directory is
// left to the caller.
void PrepareProgramDirectory(ProgramState& state, const fs::path& programDir);

// The clock's date, "mmm d yyyy": "Jan 5 2024".
std::string FormatClockDate(const std::tm& date);

// The five lines of the Info box and the program's version, joined by line feeds.
std::string InfoBoxText();

}  // namespace tavo
