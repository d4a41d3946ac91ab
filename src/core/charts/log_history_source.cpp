#include "core/charts/log_history_source.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <unordered_map>

#include "core/files/file_time.h"
#include "core/logs/common/byte_io.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/shell/aircraft_selection.h"
#include "core/shell/safe_path.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

struct TypeFiles {
  std::string_view directory;  // below the aircraft directory
  std::string_view latest;
  std::string_view backup;
  std::size_t recordSize;
  int maxCount;  // a larger stored count is not a count at all
};

constexpr std::array<TypeFiles, kHistoryLogTypes> kTypeFiles{{
    {"HUSK/DATA", "data.dn", "data.bak", DataLogRecord::kSize, kMaxDataLogs},
    {"HUSK/XCD", "xcd.dn", "xcd.bak", ExceedanceRecord::kSize, INT16_MAX},
    {"HUSK/FAULT", "fault.dn", "fault.bak", FaultRecord::kSize, INT16_MAX},
    {"HUSK/TREND", "trend.dn", "trend.bak", TrendRecord::kSize, INT16_MAX},
}};

constexpr std::string_view kLatestOnly[] = {"HUSK/CUM/cum.dn", "HUSK/SETUP/setup.dn"};

const TypeFiles& Files(HistoryLogType type) { return kTypeFiles[static_cast<std::size_t>(type)]; }

// How many records a log file holds: its count, as far as the file's size holds them (none
// when the count is not a count at all).
std::size_t RecordsHeld(const LogFileImage& image, std::uintmax_t fileSize, const TypeFiles& type) {
  if (image.bytes.size() < kLogCountSize || fileSize < kLogCountSize) return 0;
  ByteReader in(image.bytes);
  const int stored = in.i16();
  const std::uintmax_t held = (fileSize - kLogCountSize) / type.recordSize;
  return stored < 1 || stored > type.maxCount ? 0 : static_cast<std::size_t>(std::min<std::uintmax_t>(stored, held));
}

// The records of one log file as the count says, as far as the file holds them. A missing
// or unreadable file holds none.
std::vector<std::string_view> RecordsOf(const LogFileImage& image, const TypeFiles& type) {
  std::vector<std::string_view> records;
  const std::size_t count = RecordsHeld(image, image.bytes.size(), type);
  const char* base = reinterpret_cast<const char*>(image.bytes.data()) + kLogCountSize;
  for (std::size_t n = 0; n < count; ++n) records.emplace_back(base + n * type.recordSize, type.recordSize);
  return records;
}

struct TypeHistory {
  std::array<LogFileImage, 2> images;     // backup, latest
  std::vector<std::string_view> records;  // each distinct record once, backup first
};

TypeHistory ReadHistory(const fs::path& aircraftDir, HistoryLogType type) {
  const TypeFiles& files = Files(type);
  TypeHistory history;
  // A log of the backup that the latest download holds again (the unit was not erased) is
  // counted once; logs that merely look alike within one file are all kept.
  std::unordered_map<std::string_view, int> inBackup;
  const std::string_view names[2] = {files.backup, files.latest};
  for (std::size_t k = 0; k < 2; ++k) {
    const auto path = ResolveInside(aircraftDir, std::string(files.directory) + "/" + std::string(names[k]));
    // Read only as far as the largest count of the type can address.
    if (!path || !ReadLogFileImage(*path, files.recordSize, static_cast<std::int16_t>(files.maxCount), history.images[k]))
      continue;
    const auto records = RecordsOf(history.images[k], files);
    for (std::string_view record : records) {
      if (k == 0) {
        ++inBackup[record];
      } else if (auto again = inBackup.find(record); again != inBackup.end() && again->second > 0) {
        --again->second;
        continue;
      }
      history.records.push_back(record);
    }
  }
  return history;
}

std::span<const std::uint8_t> AsBytes(std::string_view record) {
  return {reinterpret_cast<const std::uint8_t*>(record.data()), record.size()};
}

}  // namespace

AircraftFilesSource::AircraftFilesSource(fs::path databaseRoot) : root_(std::move(databaseRoot)) {}

std::vector<std::string> AircraftFilesSource::aircraft() const {
  std::vector<std::string> names;
  for (std::string& name : ListAircraftDatabase(root_)) {
    std::error_code ec;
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
  const TypeHistory history = ReadHistory(*dir, HistoryLogType::Trend);
  logs.reserve(history.records.size());
  for (std::string_view record : history.records) logs.push_back(TrendRecord::decode(AsBytes(record)));
  return logs;
}

LatestDownload AircraftFilesSource::latestDownload(const std::string& aircraft) const {
  LatestDownload latest;
  const auto dir = aircraftDir(aircraft);
  if (!dir) return latest;
  const auto note = [&latest](const fs::path& file) {
    if (const auto at = FileModifiedAt(file); at && (!latest.at || *at > *latest.at)) latest.at = at;
  };
  for (const TypeFiles& files : kTypeFiles) {
    const auto path = ResolveInside(*dir, std::string(files.directory) + "/" + std::string(files.latest));
    // The count is all that is read.
    LogFileImage image;
    if (!path || !ReadLogFileImage(*path, files.recordSize, 0, image) || image.bytes.empty()) continue;
    note(*path);
    if (&files != &Files(HistoryLogType::Exceedance)) continue;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(*path, ec);
    latest.exceedances = ec ? 0 : static_cast<int>(RecordsHeld(image, size, files));
  }
  for (std::string_view relative : kLatestOnly)
    if (const auto path = ResolveInside(*dir, relative); path && fs::exists(*path)) note(*path);
  return latest;
}

AircraftLogFacts AircraftFilesSource::facts(const std::string& aircraft, LogInstant /*recentFrom*/) const {
  AircraftLogFacts facts;
  const auto dir = aircraftDir(aircraft);
  if (!dir) return facts;
  const LatestDownload latest = latestDownload(aircraft);
  facts.lastDownload = latest.at;
  facts.exceedancesInLastDownload = latest.exceedances;
  for (std::size_t t = 0; t < kHistoryLogTypes; ++t) {
    const auto type = static_cast<HistoryLogType>(t);
    const TypeHistory history = ReadHistory(*dir, type);
    facts.logCounts[t] = static_cast<int>(history.records.size());
    if (type != HistoryLogType::Exceedance) continue;
    for (std::string_view record : history.records)
      facts.exceedanceTimes.push_back(ExceedanceRecord::decode(AsBytes(record)).time);
  }
  return facts;
}

}  // namespace tavo
