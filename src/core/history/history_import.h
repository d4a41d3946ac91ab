#pragma once
// Filling the log history from log files: a whole aircraft directory or chosen files (the
// command line's backfill), and each type's new copy after a download. An import that fails
// after a download never fails the download (the files are safe in the aircraft directory):
// the aircraft is noted in the program directory and imported again at the next start or
// download.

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

// After a download has put a type's copy `copy` into the current aircraft: stores its
// records (and first retries the imports noted as failed). On failure the aircraft is
// noted and the user is told once that the logs are safe and will be added later.
void AddDownloadToHistory(const ProgramState& program, Dialogs& dialogs, const std::filesystem::path& copy);

// Imports again the aircraft noted as failed; quiet, and kept noted while it fails.
void RetryPendingHistoryImports(const ProgramState& program);

}  // namespace tavo
