#include "core/charts/history_store_source.h"

#include <algorithm>

#include "core/charts/trend_series.h"
#include "core/history/history_queries.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/common/iso_date_time.h"

namespace tavo {
HistoryStoreSource::HistoryStoreSource(std::shared_ptr<const HistoryStore> store, std::filesystem::path databaseRoot)
    : store_(std::move(store)), files_(std::move(databaseRoot)) {}

std::vector<std::string> HistoryStoreSource::aircraft() const { return files_.aircraft(); }

template <class FromStore, class FromFiles>
auto HistoryStoreSource::storeOrFiles(const std::string& aircraft, FromStore fromStore, FromFiles fromFiles) const {
  try {
    const HistoryCounts counts = store_->countsByKind(aircraft);
    if (HoldsAny(counts)) return fromStore(counts);
  } catch (const HistoryError&) {
    // A store that fails to read leaves the files, which hold the latest downloads.
  }
  return fromFiles();
}

std::vector<TrendRecord> HistoryStoreSource::trendLogs(const std::string& aircraft) const {
  return storeOrFiles(
      aircraft,
      [&](const auto&) { return TrendHistory(*store_, aircraft); },
      [&] { return files_.trendLogs(aircraft); });
}

std::vector<TrendRecord> HistoryStoreSource::recentTrendLogs(const std::string& aircraft) const {
  return storeOrFiles(
      aircraft,
      [&](const auto&) {
        std::vector<TrendRecord> logs;
        for (const bool left : {true, false}) {
          // The store's valid dates include impossible days (Feb 30) that the charts leave
          // out: ask for more until the window is full of real dates or the engine has no more.
          for (std::size_t asked = kTrendWindowLogs;; asked *= 2) {
            const HistoryRows rows = store_->newestTrendLogs(aircraft, left, asked);
            const std::vector<TrendRecord> newest = DecodeTrendLogs(rows.records);
            const auto dated = std::count_if(newest.begin(), newest.end(),
                                             [](const TrendRecord& r) { return ToLogInstant(r.time).has_value(); });
            // Damaged rows fill places of the window too, but are left out.
            if (static_cast<std::size_t>(dated) >= kTrendWindowLogs || rows.records.size() + rows.skipped < asked) {
              logs.insert(logs.end(), newest.begin(), newest.end());
              break;
            }
          }
        }
        return logs;
      },
      [&] { return files_.recentTrendLogs(aircraft); });
}

AircraftLogFacts HistoryStoreSource::facts(const std::string& aircraft, LogInstant recentFrom) const {
  return storeOrFiles(
      aircraft,
      [&](const HistoryCounts& counts) {
        AircraftLogFacts facts;
        const LatestDownload latest = files_.latestDownload(aircraft);
        // The history knows when its logs were downloaded; the files' times change with a copy.
        const auto downloaded = store_->lastDownloadedAt(aircraft);
        facts.lastDownload = downloaded ? ParseIsoUtc(*downloaded) : std::nullopt;
        if (!facts.lastDownload) facts.lastDownload = latest.at;
        facts.exceedancesInLastDownload = latest.exceedances;
        for (std::size_t t = 0; t < kHistoryLogTypes; ++t)
          facts.logCounts[t] = static_cast<int>(counts[t]);
        HistoryQuery query;
        query.aircraft = aircraft;
        query.kind = LogKind::Exceedance;
        query.from = IsoUtcText(recentFrom).substr(0, 10);  // its day
        for (const HistoryRecord& record : store_->query(query).records)
          facts.exceedanceTimes.push_back(ExceedanceRecord::decode(record.bytes).time);
        return facts;
      },
      [&] { return files_.facts(aircraft, recentFrom); });
}

std::shared_ptr<const LogHistorySource> OpenLogHistorySource(const std::filesystem::path& storePath,
                                                            const std::filesystem::path& databaseRoot) {
  std::error_code ec;
  if (std::filesystem::exists(storePath, ec)) {
    try {
      return std::make_shared<HistoryStoreSource>(OpenSqliteHistoryStore(storePath), databaseRoot);
    } catch (const HistoryError&) {
      // A store that cannot be read leaves the files, which hold the latest downloads.
    }
  }
  return std::make_shared<AircraftFilesSource>(databaseRoot);
}

}  // namespace tavo
