#include "core/history/history_import.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <memory>
#include <optional>
#include <set>

#include "core/files/file_time.h"
#include "core/files/safe_file.h"
#include "core/history/log_file_records.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/common/iso_date_time.h"
#include "core/shell/safe_path.h"
#include "core/text/ascii_text.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// A file's download time; now when the file cannot tell.
std::string DownloadedAt(const fs::path& file) {
  return IsoUtcText(FileModifiedAt(file).value_or(
      std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())));
}

fs::path PendingPath(const ProgramState& program) { return program.InstallDir / kPendingHistoryName; }

// A note that cannot be read (missing, or a directory in its place) names nothing.
std::vector<std::string> ReadPending(const ProgramState& program) {
  std::ifstream in(PendingPath(program), std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return PendingAircraftOf(text.str());
}

FileWriteResult WritePending(const ProgramState& program, const std::vector<std::string>& lines) {
  std::error_code ec;
  if (lines.empty()) {
    if (!fs::remove(PendingPath(program), ec) && ec) return {PendingPath(program), ec.message()};
    return {PendingPath(program), {}};
  }
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return WriteFileAtomically(PendingPath(program), text);
}

std::string AircraftOfDirectory(const fs::path& aircraftDir) { return aircraftDir.filename().string(); }

// Imports the pending aircraft; the ones that still fail stay pending.
void ImportPending(HistoryStore& store, const ProgramState& program) {
  WritePending(program, ImportPendingAircraft(store, program.AircraftDbRoot, ReadPending(program)));
}

// The aircraft directory of the database a noted line names by its last component, found
// among the database's `entries`.
std::optional<fs::path> NotedAircraftDir(const fs::path& aircraftDb, std::span<const std::string> entries,
                                         const std::string& noted) {
  fs::path path = fs::path(noted).lexically_normal();
  if (!path.has_filename()) path = path.parent_path();  // written with a trailing '/'
  const std::string name = path.filename().string();
  if (!IsSafePathComponent(name)) return std::nullopt;
  const auto entry = MatchEntry(entries, name);
  if (!entry) return std::nullopt;
  const fs::path dir = aircraftDb / *entry;
  std::error_code ec;
  if (IsSymbolicLink(dir) || !fs::is_directory(dir, ec)) return std::nullopt;
  return dir;
}

}  // namespace

std::vector<std::string> PendingAircraftOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (end > at) lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::vector<std::string> ImportPendingAircraft(HistoryStore& store, const fs::path& aircraftDb,
                                               std::span<const std::string> noted) {
  std::vector<std::string> stillPending;
  if (noted.empty()) return stillPending;  // every download asks: no listing when nothing is noted
  const std::vector<std::string> entries = EntryNames(aircraftDb);
  std::set<fs::path> tried;
  for (const std::string& line : noted) {
    const auto dir = NotedAircraftDir(aircraftDb, entries, line);
    if (!dir) continue;  // no aircraft of this database: nothing to import, ever
    if (!tried.insert(*dir).second) continue;  // noted twice: once is enough
    try {
      ImportLogFiles(store, AircraftOfDirectory(*dir), AircraftLogFiles(*dir));
    } catch (const HistoryError&) {
      stillPending.push_back(line);
    }
  }
  return stillPending;
}

fs::path HistoryStorePath(const ProgramState& state) { return state.InstallDir / kHistoryStoreName; }

std::vector<fs::path> AircraftLogFiles(const fs::path& aircraftDir) {
  std::vector<fs::path> files;
  for (const LogKindInfo& info : LogKinds()) {
    // The type's directory listed once for its three files.
    const auto typeDir = ResolveInside(aircraftDir, AircraftLogDirPath(info.kind));
    if (!typeDir) continue;
    const std::vector<std::string> entries = EntryNames(*typeDir);
    for (const char* extension : {".bak", ".dn", ".up"}) {
      const auto entry = MatchEntry(entries, AircraftLogFileName(info.kind, extension));
      std::error_code ec;
      if (entry && fs::is_regular_file(*typeDir / *entry, ec) && LogKindOfFileName(*entry))
        files.push_back(*typeDir / *entry);
    }
  }
  return files;
}

std::string AircraftOfLogFile(const fs::path& file) {
  const fs::path typeDir = file.parent_path();
  const fs::path husk = typeDir.parent_path();
  if (!EqualIgnoringCase(husk.filename().string(), "HUSK")) return {};
  return husk.parent_path().filename().string();
}

HistoryFileImport ImportLogFiles(HistoryStore& store, std::string_view aircraft, std::span<const fs::path> files) {
  HistoryFileImport result;
  std::vector<HistoryImportFile> batch;
  for (const fs::path& path : files) {
    LogFileRecords records;
    if (const LoadResult read = ReadLogFileRecords(path, records); !read) {
      result.problems.push_back(read.message);
      continue;
    }
    batch.push_back({records.kind, path.string(), DownloadedAt(path), std::move(records.records)});
  }
  result.counts = store.importFiles(aircraft, batch);
  return result;
}

HistoryKeeping KeepInHistory(const ProgramState& program, Dialogs& dialogs, std::span<const fs::path> files) {
  const std::string aircraftDir = program.AircraftDir.string();
  try {
    const auto store = OpenSqliteHistoryStore(HistoryStorePath(program));
    ImportPending(*store, program);
    // A copy too short to hold a record has nothing to add; only a failing store is retried.
    // An aircraft the history holds nothing of yet brings all it has on disk, the backup of
    // the download before included: its older logs came before the history did.
    const std::string aircraft = AircraftOfDirectory(program.AircraftDir);
    if (HoldsAny(store->countsByKind(aircraft)))
      ImportLogFiles(*store, aircraft, files);
    else
      ImportLogFiles(*store, aircraft, AircraftLogFiles(program.AircraftDir));
    return HistoryKeeping::Stored;
  } catch (const std::exception& error) {
    std::vector<std::string> pending = ReadPending(program);
    if (std::find(pending.begin(), pending.end(), aircraftDir) != pending.end())
      return HistoryKeeping::Noted;  // told already
    pending.push_back(aircraftDir);
    const std::string saved = "The downloaded logs are saved in " + aircraftDir;
    if (const FileWriteResult noted = WritePending(program, pending); !noted) {
      dialogs.message(saved + "\nbut they are NOT in the log history: " + error.what() +
                          "\nand the note to add them later could not be written:\n" + noted.message(),
                      DialogButtons::Ok, DialogIcon::Exclamation);
      return HistoryKeeping::Lost;
    }
    dialogs.message(saved + "\nbut could not be added to the log history: " + error.what() +
                        "\nThey are added at the next start or download of the program.",
                    DialogButtons::Ok, DialogIcon::Exclamation);
    return HistoryKeeping::Noted;
  }
}

void RetryPendingHistoryImports(const ProgramState& program) {
  if (ReadPending(program).empty()) return;
  try {
    const auto store = OpenSqliteHistoryStore(HistoryStorePath(program));
    ImportPending(*store, program);
  } catch (const HistoryError&) {
    // Still failing: the aircraft stay noted for the next try.
  }
}

}  // namespace tavo
