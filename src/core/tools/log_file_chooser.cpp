/*
 * Holds the chooser's per-type table and the checks its "&Ok" runs. Matching a name for the file
 * list ignores letter case. Accepting the chosen name compares exactly, so a name listed by the
 * filter can still be refused. OpenChosenLogFile checks, in order: a readable file, a known type,
 * an accepted name, and then the display's own load.
 */
#include "core/tools/log_file_chooser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

#include "core/link/raw_file_recovery.h"
#include "core/shell/safe_path.h"
#include "core/text/ascii_text.h"

namespace tavo {
namespace {

constexpr std::array<std::string_view, 2> kDataNames{"data.bak", "data.dn"};
constexpr std::array<std::string_view, 2> kXcdNames{"xcd.bak", "xcd.dn"};
constexpr std::array<std::string_view, 2> kFaultNames{"fault.bak", "fault.dn"};
constexpr std::array<std::string_view, 2> kTrendNames{"trend.bak", "trend.dn"};
constexpr std::array<std::string_view, 3> kCumNames{"cum.up", "cum.bak", "cum.dn"};
constexpr std::array<std::string_view, 3> kSetupNames{"setup.up", "setup.bak", "setup.dn"};

// The HECTM row reuses the trend row's filter, directory and names. Only the cumulative and setup
// rows take ".up" files.
constexpr std::array<ChooserRow, 7> kRows{{
    {0, "data.*", "Husk\\Data", kDataNames, false},
    {1, "xcd.*", "HUSK\\XCD", kXcdNames, false},
    {2, "fault.*", "HUSK\\FAULT", kFaultNames, false},
    {3, "trend.*", "HUSK\\TREND", kTrendNames, false},
    {4, "cum.*", "HUSK\\CUM", kCumNames, true},
    {5, "setup.*", "HUSK\\SETUP", kSetupNames, true},
    {kHectmLogType, "trend.*", "HUSK\\TREND", kTrendNames, false},
}};

// "data" of the filter "data.*".
std::string_view FilterStem(std::string_view filter) { return filter.substr(0, filter.find('.')); }

bool IsReadableFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  // Opening the file proves it is readable, beyond merely existing.
  return static_cast<bool>(in);
}

}  // namespace

const ChooserRow* FindChooserRow(int selectedLogType) {
  for (const auto& row : kRows)
    if (row.logType == selectedLogType) return &row;
  return nullptr;
}

bool MatchesChooserFilter(std::string_view filter, std::string_view fileName) {
  const auto star = filter.find('*');
  // Without a '*', substr(0, npos) is the whole filter and the name must equal it.
  const std::string_view prefix = filter.substr(0, star);
  if (star == std::string_view::npos) return EqualIgnoringCase(filter, fileName);
  // Recovered download files are tested before the prefix rule, against the filter's stem and
  // ".dn".
  if (IsRecoveredFileName(FilterStem(filter), ".dn", fileName)) return true;
  // The name must be longer than the prefix, so "data.*" lists "DATA.BAK" but not "data." itself.
  return fileName.size() > prefix.size() && EqualIgnoringCase(fileName.substr(0, prefix.size()), prefix);
}

bool IsAcceptedLogFileName(const ChooserRow& row, std::string_view fileName) {
  // A list match ignores case but this test does not: "DATA.DN" is listed yet refused here.
  return std::find(row.acceptedNames.begin(), row.acceptedNames.end(), fileName) != row.acceptedNames.end() ||
         IsRecoveredFileName(FilterStem(row.filter), ".dn", fileName);
}

std::string WrongExtensionMessage(const ChooserRow& row) {
  return std::string("The Selected File must have an extension") + "\n" +
         (row.takesUploadFiles ? "of '*.dn' or '*.bak' or '*.up'" : "of '*.dn' or '*.bak'");
}

std::optional<std::filesystem::path> ChooserStartDirectory(const ProgramState& state,
                                                           const ChooserRow& row) {
  const std::string aircraftDir = std::string(TrimBlanks(state.AircraftDir.string()));
  // After trimming, a directory of blanks only counts as no aircraft chosen.
  if (aircraftDir.empty()) return std::nullopt;
  return ResolveInside(aircraftDir, row.directory);
}

bool OpenChosenLogFile(ProgramState& state, Dialogs& dialogs, const ChosenFileDisplay& display) {
  // The log number is reset before any check, so it is 1 even when the chooser stays open.
  state.LogFileNumber = 1;
  if (state.Chooser.fileName.empty() || !IsReadableFile(state.Chooser.path())) {
    dialogs.message(kNoFileSelectedMessage, DialogButtons::Ok, DialogIcon::Critical);
    return false;
  }
  const ChooserRow* row = FindChooserRow(state.SelectedLogType);
  // A log type without a row closes the chooser without calling display.
  if (!row) return true;
  if (!IsAcceptedLogFileName(*row, state.Chooser.fileName)) {
    dialogs.message(WrongExtensionMessage(*row), DialogButtons::Ok, DialogIcon::Critical);
    return false;
  }
  // A display that cannot load keeps the chooser open after showing the loader's message.
  if (auto result = display(*row); !result) {
    dialogs.message(result.message, DialogButtons::Ok, DialogIcon::Critical);
    return false;
  }
  return true;
}

}  // namespace tavo
