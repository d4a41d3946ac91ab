#include "core/shell/aircraft_selection.h"

#include <algorithm>
#include <system_error>

#include "core/files/link_free_directory.h"
#include "core/shell/safe_path.h"
#include "core/text/ascii_text.h"

namespace tavo {
namespace {

// Length of the longest prefix of `text` with at most `width` bytes that does not end inside
// a UTF-8 sequence.
std::size_t CutLength(std::string_view text, std::size_t width) {
  if (text.size() <= width) return text.size();
  std::size_t n = width;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

std::string PadOrCut(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

// Creates `relative` below `root` (one level: a missing parent is not created) when it does not
// exist in any letter case; records it when it was created. Errors are ignored.
bool CreateOneDirectory(const fs::path& root, const std::string& relative, std::vector<fs::path>& created) {
  auto path = ResolveInside(root, relative);
  if (!path) return false;
  std::error_code ec;
  if (fs::exists(*path, ec)) return false;
  if (!MakeDirectory(*path)) return false;
  created.push_back(*path);
  return true;
}

void MakeLogDirectories(const fs::path& root, const std::string& name, std::vector<fs::path>& created) {
  const std::string husk = name + "/HUSK";
  CreateOneDirectory(root, husk, created);
  for (auto sub : kHuskLogDirectories) CreateOneDirectory(root, husk + "/" + std::string(sub), created);
}

}  // namespace

std::vector<fs::path> MakeMissingLogDirectories(const fs::path& aircraftDir) {
  std::vector<fs::path> created;
  std::error_code ec;
  if (fs::is_directory(aircraftDir, ec))
    MakeLogDirectories(aircraftDir.parent_path(), aircraftDir.filename().string(), created);
  return created;
}

std::vector<std::string> ListAircraftDatabase(const fs::path& databaseRoot) {
  std::vector<std::string> entries;
  std::error_code ec;
  for (fs::directory_iterator it(databaseRoot, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path().filename().string());
  std::sort(entries.begin(), entries.end(), LessIgnoringCase);
  return entries;
}

std::string CutAircraftNumberText(std::string_view text) {
  return std::string(text.substr(0, CutLength(text, kAircraftNumberWidth)));
}

std::string PadAircraftNumber(std::string_view text) {
  std::string out = ToUpperAscii(CutAircraftNumberText(text));
  out.resize(kAircraftNumberWidth, ' ');
  return out;
}

std::string UnsafeAircraftNumberMessage(std::string_view number) {
  const std::string_view name = TrimBlanks(number);
  if (name.empty() || IsSafePathComponent(name)) return {};
  std::string shown;
  for (unsigned char c : name) shown.push_back(c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c));
  return "The Aircraft Number \"" + shown +
         "\" cannot be used:\n"
         "it names the aircraft's directory, so it may not hold\n"
         "/ \\ : or control characters, nor be \".\" or \"..\"";
}

AircraftSelectionResult ConfirmAircraftSelection(ProgramState& state, std::string_view typedNumber,
                                                 std::string_view engineType,
                                                 const std::vector<std::string>& listedEntries) {
  AircraftSelectionResult result;
  const std::string typed = CutAircraftNumberText(typedNumber);  // what the box can hold
  const std::string number = PadAircraftNumber(typed);

  // A number that cannot be a directory name is refused before anything changes.
  if (std::string why = UnsafeAircraftNumberMessage(number); !why.empty()) {
    result.status = AircraftSelectionStatus::Refused;
    result.message = std::move(why);
    return result;
  }

  state.AircraftNumber = number;
  const auto blank = number.find(' ');
  state.AircraftName = blank != std::string::npos ? number.substr(0, blank) : ToUpperAscii(typed);
  state.EngineType = ToUpperAscii(engineType);

  // A blank number: the form stays open.
  const std::string name(TrimBlanks(number));
  if (name.empty()) {
    result.status = AircraftSelectionStatus::BlankNumber;
    result.message = std::string(kBlankAircraftNumberMessage);
    return result;
  }

  // From here every error is ignored.
  const fs::path& root = state.AircraftDbRoot;
  state.AircraftDir = ResolveInside(root, name).value_or(root / name);

  // Known: a listed entry, blank-padded or cut to 8, equals the number exactly.
  result.known = std::any_of(listedEntries.begin(), listedEntries.end(),
                             [&](const std::string& entry) { return PadOrCut(entry, kAircraftNumberWidth) == number; });

  // Every missing log directory is made, also for a known aircraft whose "HUSK" exists: a
  // selection cut short may have left only some of them, and a download needs its own.
  auto& created = result.createdDirectories;
  if (!result.known) {
    CreateOneDirectory(root, name, created);
    CreateOneDirectory(root, name + "/BMS", created);
  }
  MakeLogDirectories(root, name, created);
  return result;
}

AircraftSelectionResult SelectAircraft(ProgramState& state, std::string_view number, std::string_view engineType) {
  return ConfirmAircraftSelection(state, number, engineType, ListAircraftDatabase(state.AircraftDbRoot));
}

}  // namespace tavo
