#pragma once
// Archive, restore and text files on another drive: the "&Ok" of the archive form FrmArch,
// callable without a form (the command line's archive and restore run the same function).
// A drive is a mounted volume's root directory; it holds "air_cata", one directory per
// archived aircraft laid out like the aircraft database.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/logs/current_logs.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"

namespace tavo {

namespace fs = std::filesystem;

enum class ArchiveOperation { Archive = 1, Restore = 2, TextFiles = 3 };

// Free bytes on the drive holding a path, or a negative number when they cannot be told.
using FreeBytesSource = std::function<double(const fs::path&)>;

// The least free space a drive needs before writing to it; exactly this much is enough.
inline constexpr double kArchiveFreeBytes = 700000;
inline constexpr double kTextFilesFreeBytes = 810000;

inline constexpr std::string_view kArchiveRootName = "air_cata";

inline constexpr std::string_view kDriveNotReadyMessage = "Drive is not ready";
inline constexpr std::string_view kNoArchivesMessage = "There are no Archived aircraft\nlogs on this Drive";

struct ArchiveRequest {
  ArchiveOperation operation = ArchiveOperation::Archive;
  fs::path drive;        // the chosen drive's root
  std::string aircraft;  // the aircraft list's text
  FreeBytesSource freeBytes;
};

enum class ArchiveOutcome {
  Completed,  // the operation was done; the form closes
  Declined,   // the user kept the existing copy; the form closes, nothing was copied
  StayOpen,   // refused or failed (the message said why); the form stays open
};

// True when `name` can be an archived aircraft: what the aircraft selection keeps as a
// directory name (at most 8 characters, no padding blanks, no path separators, drive colons
// or control characters, not "." or "..").
bool IsAircraftDirectoryName(std::string_view name);

// The aircraft archived on `drive` (the entries of its "air_cata" that are real directories
// with an aircraft's name), sorted without regard to case; empty when it holds none. Nothing
// when the drive cannot be read. Puts back trees that an interrupted copy left aside.
std::optional<std::vector<std::string>> ListArchivedAircraft(const fs::path& drive);

// An entry of a directory as a listing sees it: its name and whether it is a directory
// itself (a link to one is not).
struct DirectoryEntryKind {
  std::string name;
  bool realDirectory = false;
};

// The aircraft among the entries of a drive's "air_cata": the real directories with an
// aircraft's name, sorted without regard to case.
std::vector<std::string> ArchivedAircraftAmong(std::span<const DirectoryEntryKind> entries);

// "&Ok" of the archive form. Every run that passes the aircraft check makes that aircraft
// current (AircraftNumber and AircraftDir). Archive and restore replace the whole tree or
// nothing; a failure is reported instead of the completion message.
ArchiveOutcome RunArchiveOperation(ProgramState& state, Dialogs& dialogs, CurrentLogs& logs,
                                   const ArchiveRequest& request);

}  // namespace tavo
