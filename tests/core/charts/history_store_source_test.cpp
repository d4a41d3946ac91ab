// The charts' history read from the log history store: the whole history of an aircraft,
// its latest download from the files, the fleet rows judged on the newest logs only, and the
// aircraft files wherever the store has nothing to give.

#include "core/charts/history_store_source.h"

#include <gtest/gtest.h>

#include "core/files/safe_file.h"
#include "core/fleet/fleet_overview.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "support/damaged_history.h"
#include "support/temp_dir.h"
#include "support/trend_logs.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

const LogInstant kNow = sys_days{2024y / 6 / 1} + 12h;

LogTimeStamp StampAt(LogInstant at) {
  const year_month_day day{floor<days>(at)};
  const hh_mm_ss time{at - floor<days>(at)};
  return {static_cast<std::uint8_t>(static_cast<int>(day.year()) % 100), static_cast<std::uint8_t>(unsigned(day.month())),
          static_cast<std::uint8_t>(unsigned(day.day())), static_cast<std::uint8_t>(time.hours().count()),
          static_cast<std::uint8_t>(time.minutes().count()), 0};
}

// Log `index` of an engine, six hours and one engine hour after the one before.
TrendRecord Log(int side, int index, float ng, float egt, const char* serial = "PCE-9") {
  return EngineTrendLog(side, StampAt(sys_days{2024y / 1 / 1} + hours{6 * index}), 100000 + index * 100, ng, egt,
                        serial);
}

ExceedanceRecord Exceedance(LogInstant at) {
  ExceedanceRecord r;
  r.time = StampAt(at);
  return r;
}

template <class Record>
HistoryImportFile Download(LogKind kind, const std::vector<Record>& records) {
  HistoryImportFile file{kind, "earlier download", "2024-01-01T00:00:00Z", {}};
  for (const Record& r : records) file.records.push_back(r.encode());
  return file;
}

template <class Record>
std::vector<Record> Slice(const std::vector<Record>& all, std::size_t from, std::size_t to) {
  return std::vector<Record>(all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to));
}

struct StoreFixture {
  void write(const std::string& relative, const Bytes& bytes) {
    const auto path = root / relative;
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
  }
  template <class Record>
  void store(const std::string& aircraft, LogKind kind, const std::vector<Record>& records) {
    const HistoryImportFile files[] = {Download(kind, records)};
    history->importFiles(aircraft, files);
  }

  TempDir dir;
  fs::path root = dir.path() / "AIR_CATA";
  fs::path storePath = dir.path() / "history.sqlite";
  std::shared_ptr<HistoryStore> history = OpenSqliteHistoryStore(storePath);
  HistoryStoreSource source{history, root};
};

TEST(HistoryStoreSource, GivesTheWholeHistoryAndWhatTheLatestDownloadBrought) {
  StoreFixture f;
  std::vector<TrendRecord> trend;
  for (int k = 0; k < 10; ++k) trend.push_back(Log(0, k, 2.0f - 0.1f * static_cast<float>(k), 30));
  const std::vector<ExceedanceRecord> xcd = {Exceedance(kNow - days{200}), Exceedance(kNow - days{40}),
                                             Exceedance(kNow - days{3}), Exceedance(kNow - days{1})};
  f.store("N900", LogKind::Trend, trend);
  f.store("N900", LogKind::Exceedance, xcd);
  // The files hold the last two downloads only.
  f.write("N900/HUSK/TREND/trend.bak", EncodeLogFile(Slice(trend, 4, 7)));
  f.write("N900/HUSK/TREND/trend.dn", EncodeLogFile(Slice(trend, 7, 10)));
  f.write("N900/HUSK/XCD/xcd.dn", EncodeLogFile(Slice(xcd, 2, 4)));

  EXPECT_EQ(f.source.trendLogs("n900"), trend);
  EXPECT_EQ(AircraftFilesSource(f.root).trendLogs("N900"), Slice(trend, 4, 10));

  const AircraftLogFacts facts = f.source.facts("N900", RecentExceedancesFrom(kNow));
  EXPECT_EQ(facts.logCounts, (std::array<int, kHistoryLogTypes>{0, 4, 0, 10}));
  EXPECT_EQ(facts.exceedancesInLastDownload, 2);
  // The last download is when the store's logs were downloaded, not when the files were
  // written (just now, as a restore writes them).
  EXPECT_EQ(facts.lastDownload, std::optional<LogInstant>(sys_days{2024y / 1 / 1}));

  const auto rows = BuildFleetOverview(f.source, {}, kNow);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].exceedancesInLast30Days, 2);
  EXPECT_EQ(rows[0].logCounts[static_cast<std::size_t>(LogKind::Trend)], 10);
  EXPECT_FLOAT_EQ(*rows[0].engine(EngineSide::Left).margin(Margin::Ng).latest, trend.back().ngMargin);
}

TEST(HistoryStoreSource, LastDownloadIsTheNewestDownloadThatStoredLogs) {
  StoreFixture f;
  const std::vector<TrendRecord> trend = {Log(0, 0, 1, 30), Log(0, 1, 1, 30), Log(0, 2, 1, 30)};
  const HistoryImportFile files[] = {
      {LogKind::Trend, "N900/HUSK/TREND/trend.bak", "2024-02-01T08:00:00Z", {trend[0].encode()}},
      {LogKind::Trend, "N900/HUSK/TREND/trend.dn", "2024-03-05T09:30:00Z", {trend[1].encode()}},
      // An edited upload file is no download; a file whose logs were all stored already
      // (a restored copy) stored nothing.
      {LogKind::Cumulative, "N900/HUSK/CUM/cum.UP", "2024-04-01T00:00:00Z", {CumulativeRecord{}.encode()}},
      {LogKind::Trend, "N900/HUSK/TREND/trend.dn", "2024-05-01T00:00:00Z", {trend[1].encode()}},
  };
  f.history->importFiles("N900", files);
  f.write("N900/HUSK/TREND/trend.dn", EncodeLogFile(trend));

  EXPECT_EQ(f.history->lastDownloadedAt("N900"), std::optional<std::string>("2024-03-05T09:30:00Z"));
  // The interface's own answer, for stores that do not give a cheaper one, is the same.
  EXPECT_EQ(f.history->HistoryStore::lastDownloadedAt("N900"), std::optional<std::string>("2024-03-05T09:30:00Z"));
  EXPECT_EQ(f.history->lastDownloadedAt("N901"), std::nullopt);
  EXPECT_EQ(f.source.facts("N900", RecentExceedancesFrom(kNow)).lastDownload,
            std::optional<LogInstant>(sys_days{2024y / 3 / 5} + 9h + 30min));
}

// The fleet row is judged on each engine's newest logs only; it must come out as judged on
// the whole history.
TEST(HistoryStoreSource, FleetRowFromTheNewestLogsIsTheRowOfTheWholeHistory) {
  StoreFixture f;
  std::vector<TrendRecord> logs;
  // Margins on curves, so that a fit over other logs gives another slope.
  for (int k = 0; k < 60; ++k) {
    const auto x = static_cast<float>(k);
    // The left engine was changed at log 45: only the 15 logs since count for its trend.
    logs.push_back(Log(0, k, 6.0f - 0.0005f * x * x, 40, k < 45 ? "PCE-1       " : "PCE-2       "));
    // The right engine's EGT margin falls faster and faster.
    logs.push_back(Log(1, k, 1.0f + 0.0001f * x * x, 60.0f - 0.01f * x * x));
  }
  // Among the right engine's newest: a log of an impossible day, which the charts leave
  // out; and its two newest logs have the same time (the one stored last is the latest).
  logs[2 * 55 + 1].time = {24, 2, 30, 10, 0, 0};
  logs[2 * 59 + 1].time = logs[2 * 58 + 1].time;
  f.store("N900", LogKind::Trend, logs);
  fs::create_directories(f.root / "N900");

  const auto recent = f.source.recentTrendLogs("N900");
  const auto all = f.source.trendLogs("N900");
  EXPECT_LT(recent.size(), all.size());
  const FleetLimits limits{1.0, 10.0};
  const FleetRow fromRecent = BuildFleetRow("N900", {}, recent, limits, kNow);
  const FleetRow fromAll = BuildFleetRow("N900", {}, all, limits, kNow);
  EXPECT_EQ(fromRecent.flags, "R EGT falling");
  EXPECT_EQ(fromRecent.flags, fromAll.flags);
  for (const EngineSide side : {EngineSide::Left, EngineSide::Right}) {
    for (const Margin margin : {Margin::Ng, Margin::Egt}) {
      const MarginState& a = fromRecent.engine(side).margin(margin);
      const MarginState& b = fromAll.engine(side).margin(margin);
      ASSERT_TRUE(a.slopePer100Hours && b.slopePer100Hours);
      EXPECT_EQ(*a.slopePer100Hours, *b.slopePer100Hours);
      EXPECT_EQ(a.latest, b.latest);
      EXPECT_EQ(a.falling, b.falling);
    }
  }
}

TEST(HistoryStoreSource, ListsTheDatabaseAndReadsTheFilesWhereTheStoreHoldsNothing) {
  StoreFixture f;
  const std::vector<TrendRecord> onDisk = {Log(0, 0, 1, 20), Log(0, 1, 1, 20), Log(0, 2, 1, 20)};
  f.write("A100/HUSK/TREND/trend.dn", EncodeLogFile(onDisk));
  f.store("N900", LogKind::Trend, std::vector{Log(0, 5, 1, 20)});
  f.store("Z999", LogKind::Trend, std::vector{Log(0, 6, 1, 20)});  // no longer in the database
  fs::create_directories(f.root / "N900");

  EXPECT_EQ(f.source.aircraft(), (std::vector<std::string>{"A100", "N900"}));
  EXPECT_EQ(f.source.trendLogs("A100"), onDisk);
  EXPECT_EQ(f.source.facts("A100", kNow).logCounts[static_cast<std::size_t>(LogKind::Trend)], 3);
  EXPECT_EQ(f.source.trendLogs("N900").size(), 1u);
}

TEST(HistoryStoreSource, OpensTheStoreWhereOneIsElseTheFiles) {
  StoreFixture f;
  f.write("N900/HUSK/TREND/trend.dn", EncodeLogFile(std::vector{Log(0, 9, 1, 20)}));
  f.store("N900", LogKind::Trend, std::vector{Log(0, 1, 1, 20), Log(0, 9, 1, 20)});
  EXPECT_EQ(OpenLogHistorySource(f.storePath, f.root)->trendLogs("N900").size(), 2u);

  // No store: the files, and no store is made for reading.
  const fs::path none = f.dir.path() / "none.sqlite";
  EXPECT_EQ(OpenLogHistorySource(none, f.root)->trendLogs("N900").size(), 1u);
  EXPECT_FALSE(fs::exists(none));
  // A file that is no store: the files.
  const fs::path garbage = f.dir.path() / "garbage.sqlite";
  f.write("../garbage.sqlite", Bytes(4096, 0x5a));
  EXPECT_EQ(OpenLogHistorySource(garbage, f.root)->trendLogs("N900").size(), 1u);
}

TEST(HistoryStoreSource, DamagedRowsAreLeftOutOfTheCharts) {
  StoreFixture f;
  std::vector<TrendRecord> trend;
  for (int k = 0; k < 6; ++k) trend.push_back(Log(k % 2, k, 1, 20));
  f.store("N900", LogKind::Trend, trend);
  f.store("N900", LogKind::Exceedance, std::vector{Exceedance(kNow - days{1})});
  ASSERT_TRUE(AddDamagedHistoryRows(f.storePath, LogKind::Trend, 1 << 20));
  ASSERT_TRUE(AddDamagedHistoryRows(f.storePath, LogKind::Exceedance, 1 << 20));

  EXPECT_EQ(f.source.trendLogs("N900"), trend);
  EXPECT_EQ(f.source.recentTrendLogs("N900").size(), 6u);
  EXPECT_EQ(f.source.facts("N900", RecentExceedancesFrom(kNow)).exceedanceTimes.size(), 1u);
  const HistoryRows rows = f.history->query({"N900", LogKind::Trend, {}, {}});
  EXPECT_EQ(rows.records.size(), 6u);
  EXPECT_EQ(rows.skipped, 3u);  // the one of kind 77 is no trend log
}

}  // namespace
}  // namespace tavo::test
