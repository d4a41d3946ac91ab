#pragma once
// The HECTM menu's work around the standard file: "load.int" for the engine maker's trend
// software, the search for that software over the mapped drives, its start, and its message
// file "hectm.msg" read back for the menu. Nothing here changes the process's current
// directory: programs get their working directory from the launcher.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/logs/common/log_file_read.h"
#include "core/logs/flight/trend_record.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_launcher.h"
#include "core/shell/program_state.h"

namespace tavo {

inline constexpr std::string_view kHectmProgramName = "HCTM_LSF.EXE";
inline constexpr std::string_view kHectmBatchName = "HECTM.BAT";
inline constexpr std::string_view kHectmStartListName = "load.int";
inline constexpr std::string_view kHectmOutputName = "hectm.out";
inline constexpr std::string_view kHectmMessagesName = "hectm.msg";
// Drives searched for the program ("\Htrend\HCTM_LSF.EXE") and for the batch file ("\HECTM.BAT").
inline constexpr std::string_view kHectmProgramDrives = "HCDE";
inline constexpr std::string_view kHectmBatchDrives = "CDE";
// A message file this long or longer is not shown.
inline constexpr std::uintmax_t kHectmMessagesLimit = 30001;

inline constexpr std::string_view kHectmNotFoundMessage = "Can not locate HCTM_LSF.EXE";
inline constexpr std::string_view kHectmCreatedMessage = "HECTM Standard File has been Created";
inline constexpr std::string_view kHectmRunErrorMessage = "Error on running HCTM_LSF.EXE";
inline constexpr std::string_view kHectmTooBigMessage = "Sorry the HECTM.MSG file is too large to be displayed";
inline constexpr std::string_view kHectmTooBigTitle = "File Too Big";
inline constexpr std::string_view kHectmBatchNotFoundMessage = "Can not locate HECTM.BAT on drives C:, D: or E:";
inline constexpr std::string_view kHectmBatchErrorMessage = "Error on running HECTM.BAT";

// A file on a mapped drive.
struct DriveFile {
  char drive;
  std::filesystem::path path;
};

// The first of `drivesInOrder` whose directory holds `relative` (names matched without regard
// to letter case) as a regular file.
std::optional<DriveFile> FindOnDrives(const DriveDirectories& drives, std::string_view drivesInOrder,
                                      std::string_view relative);

// The drive whose directory holds `path` (the most specific one when several do).
std::optional<char> DriveHolding(const DriveDirectories& drives, const std::filesystem::path& path);

// `path` as a program started from the drives sees it: "C:\dir\file" when a mapped drive holds
// it, else the path as it is.
std::string ProgramSidePath(const DriveDirectories& drives, const std::filesystem::path& path);

// The three CR LF lines of "load.int": the standard, output and message files in InstallDir.
std::string HectmStartList(const ProgramState& state, const DriveDirectories& drives);

enum class HectmMessagesState { Shown, Missing, TooBig, Unreadable };
struct HectmMessages {
  HectmMessagesState state;
  std::string text;  // when Shown: the file as read, a line feed added at the end
};

// ShowHectmMessages: reads InstallDir "hectm.msg" for the menu's text box. One of 30001 bytes
// or more is refused with "Sorry the HECTM.MSG file is too large to be displayed" (title "File
// Too Big"); one that exists but cannot be read gives "Error on running HCTM_LSF.EXE". A missing
// file says nothing: the trend software writes it after it has started.
HectmMessages ShowHectmMessages(const ProgramState& state, Dialogs& dialogs);

struct HectmExport {
  LoadResult standardFile;           // failed: nothing else was done
  std::optional<DriveFile> program;  // the trend software started, if any
};

// The HECTM export of the trend file chosen in the log file chooser: writes InstallDir
// "hectm.std"; writes "load.int" into the "\htrend" directory of the drive the program is
// started from (or, with no program found, of the drive holding InstallDir), ignoring errors
// there; when a left and a right engine serial read the same in the file's six serial
// characters, says so (the trend software will see one engine); starts
// "\Htrend\HCTM_LSF.EXE" of the first of the drives H, C, D, E that has it, in
// that directory and without waiting ("Can not locate HCTM_LSF.EXE" when none has it); says
// "HECTM Standard File has been Created". A failed start shows "Error on running HCTM_LSF.EXE"
// and ends the run. The menu reads "hectm.msg" afterwards (ShowHectmMessages).
HectmExport RunHectmExport(ProgramState& state, Dialogs& dialogs, ProgramLauncher& launcher,
                           const DriveDirectories& drives, TrendRecord& current);

// StartHectmBatch: starts "\HECTM.BAT" of the first of the drives C, D, E that has it, in that
// drive's root. Says so when none has it, or when it cannot be started. True when started.
bool StartHectmBatch(ProgramLauncher& launcher, const DriveDirectories& drives, Dialogs& dialogs);

}  // namespace tavo
