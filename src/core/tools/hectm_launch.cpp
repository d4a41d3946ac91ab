/*
 * Supports the HECTM menu: finds the trend program or batch file over the letter-to-directory map
 * of drives, and translates host paths into the drive-letter paths that program sees. It writes
 * the standard file, the "load.int" list and launches the program, then reads back its message
 * file. DriveHolding picks the deepest mapped directory holding a path. ProgramSidePath builds on
 * DriveHolding, and HectmStartList builds on ProgramSidePath. RunHectmExport runs them in order:
 * standard file, then program search, then list, then start.
 */
#include "core/tools/hectm_launch.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/files/safe_file.h"
#include "core/shell/safe_path.h"
#include "core/tools/hectm_standard_file.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// `path` with symbolic links and ".." resolved as far as it exists.
fs::path Normal(const fs::path& path) {
  std::error_code ec;
  fs::path normal = fs::weakly_canonical(path, ec);
  // When weakly_canonical fails, the path is only normalized lexically, so symbolic links in it
  // stay unresolved.
  return ec ? path.lexically_normal() : normal;
}

// `path` below `root`, as a relative path; nothing when it lies elsewhere.
std::optional<fs::path> RelativeBelow(const fs::path& root, const fs::path& path) {
  const fs::path relative = path.lexically_relative(root);
  // An empty result means the path cannot be expressed from root at all; a leading ".." means it
  // lies outside root.
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return relative;
}

}  // namespace

std::optional<DriveFile> FindOnDrives(const DriveDirectories& drives, std::string_view drivesInOrder,
                                      std::string_view relative) {
  for (const char letter : drivesInOrder) {
    const auto drive = drives.find(letter);
    // Letters with no mapped directory are skipped, so "HCDE" with only C and E mapped searches C,
    // then E.
    if (drive == drives.end()) continue;
    const auto found = ResolveInside(drive->second, relative);
    std::error_code ec;
    // A directory with the searched name does not count; only a regular file ends the search.
    if (found && fs::is_regular_file(*found, ec)) return DriveFile{letter, *found};
  }
  return std::nullopt;
}

std::optional<char> DriveHolding(const DriveDirectories& drives, const fs::path& path) {
  const fs::path target = Normal(path);
  std::optional<char> best;
  std::size_t bestDepth = 0;
  for (const auto& [letter, directory] : drives) {
    const fs::path root = Normal(directory);
    if (!RelativeBelow(root, target) && root != target) continue;
    // Depth is the number of components in the drive's root. With C at /srv and H at /srv/h, the
    // path /srv/h/x is given to H. The strict > keeps the first drive met on equal depth.
    const auto depth = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
    if (!best || depth > bestDepth) {
      best = letter;
      bestDepth = depth;
    }
  }
  return best;
}

std::string ProgramSidePath(const DriveDirectories& drives, const fs::path& path) {
  const auto letter = DriveHolding(drives, path);
  // When no mapped drive holds the path, the host path is returned unchanged.
  if (!letter) return path.string();
  std::string text{*letter, ':'};
  const auto relative = RelativeBelow(Normal(drives.at(*letter)), Normal(path));
  if (!relative) return text + "\\";
  // With C mapped to /srv/c, the path /srv/c/tavo/hectm.std becomes "C:\tavo\hectm.std", with one
  // backslash before each component.
  for (const auto& part : *relative) text += "\\" + part.string();
  return text;
}

std::string HectmStartList(const ProgramState& state, const DriveDirectories& drives) {
  std::string text;
  // The lines come in a fixed order: standard file, output file, message file, each ended by CR
  // LF.
  for (std::string_view name : {kHectmStandardFileName, kHectmOutputName, kHectmMessagesName})
    text += ProgramSidePath(drives, state.InstallDir / name) + "\r\n";
  return text;
}

HectmMessages ShowHectmMessages(const ProgramState& state, Dialogs& dialogs) {
  const fs::path file = state.InstallDir / kHectmMessagesName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return {HectmMessagesState::Missing, {}};
  // A size error is caught in ec and reported together with a failed open just below.
  const auto size = fs::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    dialogs.message(kHectmRunErrorMessage);
    return {HectmMessagesState::Unreadable, {}};
  }
  // The size test comes after the open test, so an unreadable file gets the run error, not the
  // size refusal. With the limit 30001, a file of 30000 bytes is shown.
  if (size >= kHectmMessagesLimit) {
    dialogs.message(kHectmTooBigMessage, DialogButtons::Ok, DialogIcon::Critical, kHectmTooBigTitle);
    return {HectmMessagesState::TooBig, {}};
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only bad() means a read error; the failbit set on reaching end of file is the normal end.
  if (in.bad()) {
    dialogs.message(kHectmRunErrorMessage);
    return {HectmMessagesState::Unreadable, {}};
  }
  text += '\n';
  return {HectmMessagesState::Shown, text};
}

HectmExport RunHectmExport(ProgramState& state, Dialogs& dialogs, ProgramLauncher& launcher,
                           const DriveDirectories& drives, TrendRecord& current) {
  HectmExport run;
  HectmEngineSerials serials;
  run.standardFile = WriteHectmStandardFile(state, dialogs, current, state.Chooser.path(),
                                            state.InstallDir / kHectmStandardFileName, &serials);
  // When the standard file fails, no warning, no list and no start follow; program stays empty.
  if (!run.standardFile) return run;
  if (const auto alike = SerialsCutAlike(serials); !alike.empty()) {
    std::string text = "The HECTM standard file keeps 6 characters of an engine serial number:\n";
    for (const std::string& line : alike) text += line + "\n";
    text += "The trend software will see these engines as one engine.";
    dialogs.message(text, DialogButtons::Ok, DialogIcon::Exclamation);
  }

  // The search runs over H, C, D, E in turn, below "Htrend" of each.
  run.program = FindOnDrives(drives, kHectmProgramDrives, std::string("Htrend/") + std::string(kHectmProgramName));

  // "load.int" goes where the program started from its "\Htrend" directory looks for it.
  const auto listDrive = run.program ? std::optional<char>(run.program->drive) : DriveHolding(drives, state.InstallDir);
  if (listDrive) {
    const auto listDir = ResolveInside(drives.at(*listDrive), "htrend");
    std::error_code ec;
    if (listDir && fs::is_directory(*listDir, ec)) {
      const auto list = ResolveInside(*listDir, kHectmStartListName);
      // The list exists only when that drive already has an htrend directory; none is created.
      if (list) WriteFileAtomically(*list, HectmStartList(state, drives));  // errors here are ignored
    }
  }

  if (!run.program) {
    dialogs.message(kHectmNotFoundMessage);
  } else if (!launcher.startDetached(run.program->path, {}, run.program->path.parent_path())) {
    dialogs.message(kHectmRunErrorMessage);
    // Clearing program tells the caller that nothing was started. The creation message is not
    // shown on this path.
    run.program.reset();
    return run;
  }
  // When the program is not found, this message still follows the not-found message, because the
  // standard file was written.
  dialogs.message(kHectmCreatedMessage);
  return run;
}

bool StartHectmBatch(ProgramLauncher& launcher, const DriveDirectories& drives, Dialogs& dialogs) {
  // Only drives C, D and E are searched, at the root of each.
  const auto batch = FindOnDrives(drives, kHectmBatchDrives, kHectmBatchName);
  if (!batch) {
    dialogs.message(kHectmBatchNotFoundMessage);
    return false;
  }
  if (!launcher.startDetached(batch->path, {}, batch->path.parent_path())) {
    dialogs.message(kHectmBatchErrorMessage);
    return false;
  }
  return true;
}

}  // namespace tavo
