/*
 * Reads an aircraft's flight log history straight from its directory in the aircraft database. For
 * each log kind it reads the backup file and the latest download, dropping a record the latest
 * download repeats from the backup once per backup copy. AircraftFilesSource resolves an aircraft
 * name to a directory inside the database root, refusing unsafe names. trendLogs decodes the trend
 * records, and latestDownload takes the newest modification time of the downloaded files plus the
 * exceedance count of the exceedance download. facts combines these with per-kind counts and
 * exceedance times. A missing or unreadable file simply adds nothing.
 */
#include "core/charts/log_history_source.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "core/files/file_time.h"
#include "core/history/log_file_records.h"
#include "core/logs/common/log_file_read.h"
#include "core/shell/aircraft_selection.h"
#include "core/shell/safe_path.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Downloaded files outside the four counted log kinds whose modification times still count toward
// the latest download's time.
constexpr std::string_view kLatestOnly[] = {"HUSK/CUM/cum.dn", "HUSK/SETUP/setup.dn"};

// The pointers in records point into the vectors of files, so they are valid only as long as this
// TypeHistory's files are.
struct TypeHistory {
  std::array<LogFileRecords, 2> files;    // backup, latest
  std::vector<const Bytes*> records;      // each distinct record once, backup first
};

// Views a record's bytes as text so it can key the map without a copy. The view points into the
// record itself.
std::string_view AsText(const Bytes& record) {
  return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// A missing or unreadable file holds no records.
TypeHistory ReadHistory(const fs::path& aircraftDir, LogKind kind) {
  TypeHistory history;
  // A log of the backup that the latest download holds again (the unit was not erased) is
  // counted once; logs that merely look alike within one file are all kept.
  std::unordered_map<std::string_view, int> inBackup;
  // The backup is read first, so its records are counted before the latest download is compared
  // against them.
  const std::string_view extensions[2] = {".bak", ".dn"};
  for (std::size_t k = 0; k < 2; ++k) {
    const auto path = ResolveInside(aircraftDir, AircraftLogFilePath(kind, extensions[k]));
    // An unresolvable path or a failed read skips only that one file.
    if (!path || !ReadLogFileRecords(*path, kind, history.files[k])) continue;
    for (const Bytes& record : history.files[k].records) {
      if (k == 0) {
        ++inBackup[AsText(record)];
      } else if (auto again = inBackup.find(AsText(record)); again != inBackup.end() && again->second > 0) {
        --again->second;
        continue;
      }
      history.records.push_back(&record);
    }
  }
  return history;
}

}  // namespace

AircraftFilesSource::AircraftFilesSource(fs::path databaseRoot) : root_(std::move(databaseRoot)) {}

std::vector<std::string> AircraftFilesSource::aircraft() const {
  std::vector<std::string> names;
  for (std::string& name : ListAircraftDatabase(root_)) {
    std::error_code ec;
    // Names that are not a safe single path component, or that do not name a directory, are left
    // out.
    if (IsSafePathComponent(name) && fs::is_directory(root_ / name, ec)) names.push_back(std::move(name));
  }
  return names;
}

std::optional<fs::path> AircraftFilesSource::aircraftDir(const std::string& aircraft) const {
  if (!IsSafePathComponent(aircraft)) return std::nullopt;
  return ResolveInside(root_, aircraft);
}

std::vector<TrendRecord> AircraftFilesSource::trendLogs(const std::string& aircraft) const {
  std::vector<TrendRecord> logs;
  const auto dir = aircraftDir(aircraft);
  if (!dir) return logs;
  const TypeHistory history = ReadHistory(*dir, LogKind::Trend);
  logs.reserve(history.records.size());
  for (const Bytes* record : history.records) logs.push_back(TrendRecord::decode(*record));
  return logs;
}

LatestDownload AircraftFilesSource::latestDownload(const std::string& aircraft) const {
  LatestDownload latest;
  const auto dir = aircraftDir(aircraft);
  if (!dir) return latest;
  // Keeps the newest modification time seen. A file whose time cannot be read leaves it unchanged.
  const auto note = [&latest](const fs::path& file) {
    if (const auto at = FileModifiedAt(file); at && (!latest.at || *at > *latest.at)) latest.at = at;
  };
  for (std::size_t t = 0; t < kHistoryLogTypes; ++t) {
    const auto kind = static_cast<LogKind>(t);
    const auto path = ResolveInside(*dir, AircraftLogFilePath(kind, ".dn"));
    // The count is all that is read.
    std::int16_t count = 0;
    // Only files whose count can be read add to the time. A kind without such a file is skipped.
    if (!path || !ReadLogCount(*path, count)) continue;
    note(*path);
    if (kind != LogKind::Exceedance) continue;
    std::error_code ec;
    const std::uint64_t size = fs::file_size(*path, ec);
    // Only the exceedance kind sets this. LogsHeld derives the total from the count and the file
    // size, and an unreadable size gives 0.
    latest.exceedances = ec ? 0 : static_cast<int>(LogsHeld(kind, count, size));
  }
  for (std::string_view relative : kLatestOnly)
    if (const auto path = ResolveInside(*dir, relative); path && fs::exists(*path)) note(*path);
  return latest;
}

// recentFrom is not used: every exceedance time the two files hold is returned.
AircraftLogFacts AircraftFilesSource::facts(const std::string& aircraft, LogInstant /*recentFrom*/) const {
  AircraftLogFacts facts;
  const auto dir = aircraftDir(aircraft);
  if (!dir) return facts;
  const LatestDownload latest = latestDownload(aircraft);
  facts.lastDownload = latest.at;
  facts.exceedancesInLastDownload = latest.exceedances;
  for (std::size_t t = 0; t < kHistoryLogTypes; ++t) {
    const auto kind = static_cast<LogKind>(t);
    const TypeHistory history = ReadHistory(*dir, kind);
    facts.logCounts[t] = static_cast<int>(history.records.size());
    if (kind != LogKind::Exceedance) continue;
    for (const Bytes* record : history.records) facts.exceedanceTimes.push_back(ExceedanceRecord::decode(*record).time);
  }
  return facts;
}

}  // namespace tavo
