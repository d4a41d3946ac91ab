#pragma once
// The log file chooser's rules: per log type the file filter, the start directory below the
// aircraft, the file names it accepts (letter case included) and what "&Ok" does with the
// chosen file.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/logs/common/log_file_read.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"

namespace tavo {

// SelectedLogType of the trend files chosen for the HECTM standard file.
inline constexpr int kHectmLogType = 10;

inline constexpr std::string_view kNoFileSelectedMessage = "No File was selected";

struct ChooserRow {
  int logType;
  std::string_view filter;     // also shown after "Pattern"
  std::string_view directory;  // below AircraftDir, as the download spells it
  std::span<const std::string_view> acceptedNames;
  bool takesUploadFiles;       // the ".up" files of the cumulative and setup logs
};

// The row of a SelectedLogType, or nullptr for a value without one.
const ChooserRow* FindChooserRow(int selectedLogType);

// True when `fileName` belongs in the file list under `filter` ("data.*"): names are
// listed without regard to letter case, as the file system of the unit's PCs does. The
// recovered files of unfinished downloads ("data-20261212-1530.recovered.dn") are listed too.
bool MatchesChooserFilter(std::string_view filter, std::string_view fileName);

// True when `fileName` is one of the row's names, compared exactly, or a recovered file of
// the row's type.
bool IsAcceptedLogFileName(const ChooserRow& row, std::string_view fileName);

// "The Selected File must have an extension" and the extensions the row takes.
std::string WrongExtensionMessage(const ChooserRow& row);

// The directory the chooser starts in: the row's directory below AircraftDir (taken with
// surrounding blanks removed), in the spelling found on disk. Nothing when no aircraft is
// chosen.
std::optional<std::filesystem::path> ChooserStartDirectory(const ProgramState& state,
                                                           const ChooserRow& row);

// Opens the type's view (or writes the HECTM file) for the chosen file.
using ChosenFileDisplay = std::function<LoadResult(const ChooserRow& row)>;

// "&Ok" of the chooser for state.Chooser: proves that the chosen file exists and can be
// read, checks its name against the accepted names of SelectedLogType and hands it to
// `display`. Messages: "No File was selected" when no readable file is chosen, the wrong
// extension message, or the loader's own message when the display cannot load the file.
// Returns true when the chooser is to close.
bool OpenChosenLogFile(ProgramState& state, Dialogs& dialogs, const ChosenFileDisplay& display);

}  // namespace tavo
