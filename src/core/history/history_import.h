#pragma once
// Filling the log history from log files: a whole aircraft directory or chosen files (the
// command line's backfill), and a type's files during a download: before the unit erases the
// type, and before an aircraft copy becomes the backup or a backup is replaced. An import
// that fails there does not stop the download while the aircraft can be noted in the program
// directory (the files are safe in the aircraft directory); the noted aircraft is imported
// again at the next start or download.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/history_store.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"

namespace tavo {

// The store lives in the program directory beside the aircraft database, whose root must
// hold aircraft directories only (every entry there is offered as an aircraft).
inline constexpr std::string_view kHistoryStoreName = "history.sqlite";
// Aircraft directories whose import failed, one a line, retried later.
inline constexpr std::string_view kPendingHistoryName = "history.pending";

std::filesystem::path HistoryStorePath(const ProgramState& state);

// The log files of an aircraft directory: in each type's directory below HUSK the .bak,
// .dn and .up files (the backup first, as the older download).
std::vector<std::filesystem::path> AircraftLogFiles(const std::filesystem::path& aircraftDir);

// The aircraft of a file laid out as <aircraft>/HUSK/<type>/<file>; empty otherwise.
std::string AircraftOfLogFile(const std::filesystem::path& file);

struct HistoryFileImport {
  HistoryImportCounts counts;
  std::vector<std::string> problems;  // files left out, with the reason
};

// Reads `files` and stores their records for `aircraft` in one transaction. A file that
// cannot be read is left out and named in `problems`; a file's download time is its
// modification time. Throws HistoryError when the store fails (then nothing is stored).
HistoryFileImport ImportLogFiles(HistoryStore& store, std::string_view aircraft,
                                 std::span<const std::filesystem::path> files);

enum class HistoryKeeping {
  Stored,  // the records are in the history
  Noted,   // the history failed; the aircraft is noted and imported again later
  Lost,    // the history failed and the note could not be written either
};

// Stores the records of `files` of the current aircraft (first retrying the imports noted as
// failed); an aircraft the history holds nothing of yet brings every log file it has. When
// the history fails the aircraft is noted and the user is told once that the logs are safe
// and will be added later; when the note cannot be written either, the user is told that the
// logs are not in the history, and the caller must not let them go anywhere else.
HistoryKeeping KeepInHistory(const ProgramState& program, Dialogs& dialogs,
                             std::span<const std::filesystem::path> files);

// Imports again the aircraft noted as failed; quiet, and kept noted while it fails.
void RetryPendingHistoryImports(const ProgramState& program);

// The aircraft directories a pending note names: its lines that are not empty.
std::vector<std::string> PendingAircraftOf(std::string_view text);

// Imports every log file of each aircraft `noted` names into `store` and returns the lines
// whose import failed. A line names an aircraft by its last component, found in `aircraftDb`:
// a damaged note cannot make the program read a directory outside its aircraft database. A
// line that names no aircraft directory there is dropped, and an aircraft noted twice is
// imported once.
std::vector<std::string> ImportPendingAircraft(HistoryStore& store, const std::filesystem::path& aircraftDb,
                                               std::span<const std::string> noted);

}  // namespace tavo
