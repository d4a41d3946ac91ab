#pragma once
// Where the charts and the fleet overview read an aircraft's logs: the log history store
// (see history_store_source.h), or the aircraft's files (the latest download and its backup)
// where there is no store.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/charts/log_instant.h"
#include "core/history/log_kind.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/trend_record.h"

namespace tavo {

// The flight log kinds counted per aircraft: the first four LogKinds (data, exceedance,
// fault, trend), in that order.
inline constexpr std::size_t kHistoryLogTypes = 4;

// What the aircraft's latest download holds, read from its files.
struct LatestDownload {
  std::optional<LogInstant> at;  // when the aircraft's logs were last downloaded
  int exceedances = 0;           // exceedance logs it brought
};

struct AircraftLogFacts {
  std::optional<LogInstant> lastDownload;               // when the aircraft's logs were last downloaded
  std::string downloadedBy;                             // the laptop of that download, when a fleet server tells
  std::array<int, kHistoryLogTypes> logCounts{};        // logs in the history per LogKind
  int exceedancesInLastDownload = 0;
  // Times of the history's exceedances: all from `recentFrom` (see facts) on, earlier ones
  // as the source finds them cheap to give.
  std::vector<LogTimeStamp> exceedanceTimes;
};

class LogHistorySource {
 public:
  virtual ~LogHistorySource() = default;
  // The aircraft of the database, sorted by name.
  virtual std::vector<std::string> aircraft() const = 0;
  // Every trend log of the aircraft's history, each once, oldest download first.
  virtual std::vector<TrendRecord> trendLogs(const std::string& aircraft) const = 0;
  // The trend logs an aircraft's engines are judged on: of each engine at least the newest
  // kTrendWindowLogs logs with a real date, in the order trendLogs gives them.
  virtual std::vector<TrendRecord> recentTrendLogs(const std::string& aircraft) const { return trendLogs(aircraft); }
  virtual AircraftLogFacts facts(const std::string& aircraft, LogInstant recentFrom) const = 0;
};

// The history as the aircraft's files hold it: for each flight log type the latest download
// (<type>.dn) and the one before it (<type>.bak), a log found in both counted once. The last
// download is the time of the newest downloaded file.
class AircraftFilesSource : public LogHistorySource {
 public:
  explicit AircraftFilesSource(std::filesystem::path databaseRoot);
  std::vector<std::string> aircraft() const override;
  std::vector<TrendRecord> trendLogs(const std::string& aircraft) const override;
  AircraftLogFacts facts(const std::string& aircraft, LogInstant recentFrom) const override;
  // The newest of the aircraft's downloaded files and the exceedance logs of xcd.dn.
  LatestDownload latestDownload(const std::string& aircraft) const;

 private:
  std::optional<std::filesystem::path> aircraftDir(const std::string& aircraft) const;
  std::filesystem::path root_;
};

}  // namespace tavo
