// Fleet overview rows: margin flags, exceedance counts, and the history read from an
// aircraft's files (latest download and backup, each log once).

#include <gtest/gtest.h>

#include "core/files/safe_file.h"
#include "core/fleet/fleet_csv.h"
#include "core/fleet/fleet_overview.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "support/temp_dir.h"
#include "support/trend_logs.h"

namespace tavo {
namespace {

using namespace std::chrono;

// One log an hour, 10 engine hours apart.
TrendRecord Log(int side, int index, float ng, float egt) {
  // The date is year 24, January, day 1 + index / 24, hour index % 24, so index 25 is 2 January at
  // 01:00. Engine time rises by 1000 hundredths of an hour per log, which gives 125000 for index
  // 25.
  return test::EngineTrendLog(
      side, {24, 1, static_cast<std::uint8_t>(1 + index / 24), static_cast<std::uint8_t>(index % 24), 0, 0},
      100000 + index * 1000, ng, egt);
}

// `count` left-engine logs whose Ng margin goes from `first` in steps of `step`.
std::vector<TrendRecord> LeftLogs(int count, float first, float step, float egt = 30) {
  std::vector<TrendRecord> logs;
  // Log k is the k-th hour, so the list is in time order.
  for (int k = 0; k < count; ++k) logs.push_back(Log(0, k, first + step * k, egt));
  return logs;
}

// Now is 1 March 2024 at 12:00 UTC, the reference point for the 30-day count and for the CSV's
// date column.
const LogInstant kNow = sys_days{2024y / 3 / 1} + 12h;

TEST(FleetOverview, MarginFlags) {
  // The first limit is the Ng fall that flags a falling margin and the second is the EGT fall, as
  // these cases and the next test show.
  const FleetLimits limits{1.0, 10.0};
  const struct {
    const char* name;
    std::vector<TrendRecord> logs;
    bool belowZero, falling, tooFew, attention;
    const char* flags;
  } cases[] = {
      {"healthy", LeftLogs(10, 2.0f, 0.0f), false, false, false, false, ""},
      {"latest below zero", LeftLogs(10, 0.5f, -0.1f), true, false, false, true, "L Ng below 0"},
      // 24 steps of 0.05 over the last 25 logs: a fall of 1.2 > 1.0.
      {"falling", LeftLogs(30, 5.0f, -0.05f), false, true, false, true, "L Ng falling"},
      // 24 steps of 0.04: 0.96, within the limit.
      {"falling within the limit", LeftLogs(30, 5.0f, -0.04f), false, false, false, false, ""},
      {"too few logs to say", LeftLogs(4, 5.0f, -1.0f), false, false, true, false, "L too few logs"},
      {"too few, yet below zero", LeftLogs(2, -1.0f, 0.0f), true, false, true, true, "L Ng below 0; L too few logs"},
      {"no logs", {}, false, false, false, false, ""},
  };
  // Flags are joined with "; ". A margin below zero or falling needs attention, while too few logs
  // alone does not. Four logs are too few, while the six of later tests are enough.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No log facts are given, so only the trend logs set the margin state and the flags.
    const FleetRow row = BuildFleetRow("N900", {}, c.logs, limits, kNow);
    const MarginState& ng = row.engine(EngineSide::Left).margin(Margin::Ng);
    EXPECT_EQ(ng.belowZero, c.belowZero);
    EXPECT_EQ(ng.falling, c.falling);
    EXPECT_EQ(ng.tooFewLogs, c.tooFew);
    EXPECT_EQ(row.flags, c.flags);
    EXPECT_EQ(row.needsAttention(), c.attention);
    // The right engine has no logs, so its latest value stays empty rather than zero.
    EXPECT_FALSE(row.engine(EngineSide::Right).margin(Margin::Ng).latest);
  }
}

TEST(FleetOverview, EgtLimitAndLatestValuesPerEngine) {
  std::vector<TrendRecord> logs = LeftLogs(25, 3.0f, 0.0f, 40);
  // The right engine's EGT margin falls 0.5 per log, from 40 at k=0 to 28 at k=24: a fall of 12
  // over the last 25 logs, above the limit of 10.
  for (int k = 0; k < 25; ++k) logs.push_back(Log(1, k, 2.5f, 40.0f - k * 0.5f));  // EGT falls by 12
  const FleetRow row = BuildFleetRow("N900", {}, logs, {1.0, 10.0}, kNow);
  EXPECT_EQ(row.flags, "R EGT falling");
  const MarginState& egt = row.engine(EngineSide::Right).margin(Margin::Egt);
  EXPECT_DOUBLE_EQ(*egt.latest, 28.0);
  EXPECT_NEAR(*egt.slopePer100Hours, -5.0, 1e-9);  // -0.5 per 10 hours
  // The left engine's constant Ng of 3.0 is its latest value, and its flat EGT adds no flag.
  EXPECT_DOUBLE_EQ(*row.engine(EngineSide::Left).margin(Margin::Ng).latest, 3.0f);
  // A limit of 15 lies above that fall of 12, so nothing is flagged.
  EXPECT_EQ(BuildFleetRow("N900", {}, logs, {1.0, 15.0}, kNow).flags, "");
}

TEST(FleetOverview, ExceedancesOfTheLast30Days) {
  AircraftLogFacts facts;
  facts.exceedancesInLastDownload = 2;
  // 2024-03-01 12:00 is now: Feb 1 is 29.5 days back, Jan 30 beyond 30 days, a future date and
  // a date that is not a date do not count.
  facts.exceedanceTimes = {{24, 2, 1, 0, 0, 0}, {24, 1, 30, 0, 0, 0}, {24, 3, 1, 11, 0, 0}, {24, 3, 2, 0, 0, 0},
                           {24, 2, 30, 0, 0, 0}};
  const FleetRow row = BuildFleetRow("N900", facts, {}, {}, kNow);
  // The two that count are 1 February and 1 March at 11:00, one hour before now.
  EXPECT_EQ(row.exceedancesInLast30Days, 2);
  // The count from the last download is passed through as given.
  EXPECT_EQ(row.exceedancesInLastDownload, 2);
}

TEST(FleetOverview, CsvHasOneQuotedLinePerRow) {
  // The comma in the aircraft name forces that field into quotes, and the Ng margin below zero
  // gives the one flag.
  FleetRow row = BuildFleetRow("N,900", {}, LeftLogs(6, -0.26f, 0.0f), {}, kNow);
  // Setting lastDownload makes the date column print in UTC as ISO 8601.
  row.lastDownload = kNow;
  const std::string csv = FleetCsv({row});
  // Lines end in CRLF; the header is the first line and the row follows it.
  const auto firstLineEnd = csv.find("\r\n");
  ASSERT_NE(firstLineEnd, std::string::npos);
  EXPECT_EQ(csv.substr(0, firstLineEnd).find("Aircraft,Flags,Last Download,Downloaded by,Data Logs"), 0u);
  EXPECT_EQ(csv.substr(firstLineEnd + 2),
            "\"N,900\",L Ng below 0,2024-03-01T12:00:00Z,,0,0,0,0,0,0,-0.2,0.00,30.0,0.00,,,,\r\n");
}

class AircraftFiles : public ::testing::Test {
 protected:
  // Parent folders are made first, because an atomic write into a missing folder fails.
  void write(const std::string& relative, const Bytes& bytes) {
    const auto path = dir.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
  }
  test::TempDir dir;
};

TEST_F(AircraftFiles, HistoryIsTheBackupAndTheLatestDownloadEachLogOnce) {
  const auto trend = LeftLogs(5, 2.0f, -0.1f);
  // The backup holds logs 0 to 2 and the download holds logs 2 to 4. Log 2 appears in both but is
  // read once, so the history is the five logs in order.
  write("N900/HUSK/TREND/trend.bak", EncodeLogFile(std::vector(trend.begin(), trend.begin() + 3)));
  write("N900/HUSK/TREND/trend.dn", EncodeLogFile(std::vector(trend.begin() + 2, trend.end())));
  std::vector<ExceedanceRecord> xcd(3);
  for (std::size_t k = 0; k < 3; ++k) xcd[k].time = {24, 2, static_cast<std::uint8_t>(10 + k), 0, 0, 0};
  write("N900/HUSK/XCD/xcd.dn", EncodeLogFile(xcd));
  // The backup's one exceedance repeats the download's first, so three times are found, and the
  // download alone gives the count of 3.
  write("N900/HUSK/XCD/xcd.bak", EncodeLogFile(std::vector{xcd[0]}));
  // A count larger than the file holds: only the logs the file holds count; two logs alike
  // within one file are both kept.
  write("N900/HUSK/FAULT/fault.dn", EncodeLogFile(std::vector<FaultRecord>(2), 50));
  write("N900/HUSK/DATA/data.dn", EncodeLogFile(std::vector<DataLogRecord>(2), 9));  // not a data count
  std::filesystem::create_directories(dir.path() / "A100");
  write("notes.txt", Bytes{1});

  const AircraftFilesSource source(dir.path());
  // Aircraft are the folders, sorted; the file notes.txt is not taken as an aircraft.
  EXPECT_EQ(source.aircraft(), (std::vector<std::string>{"A100", "N900"}));
  EXPECT_EQ(source.trendLogs("N900"), trend);
  const AircraftLogFacts facts = source.facts("N900", kNow);
  // By these numbers the counts run data, exceedance, fault, trend. The data file's records are
  // not counted, and the fault file counts the two it holds rather than its 50.
  EXPECT_EQ(facts.logCounts, (std::array<int, 4>{0, 3, 2, 5}));
  EXPECT_EQ(facts.exceedancesInLastDownload, 3);
  EXPECT_EQ(facts.exceedanceTimes.size(), 3u);
  ASSERT_TRUE(facts.lastDownload);
  // The files were just written, so the last download comes out within five minutes of the clock.
  EXPECT_LT(abs(*facts.lastDownload - floor<seconds>(system_clock::now())), minutes{5});

  // An aircraft folder with no files has no download time and no trend logs.
  EXPECT_FALSE(source.facts("A100", kNow).lastDownload);
  EXPECT_TRUE(source.trendLogs("A100").empty());
  // A name that would leave the database reads nothing.
  EXPECT_TRUE(source.trendLogs("../N900").empty());
  EXPECT_EQ(source.facts("..", kNow).logCounts, (std::array<int, 4>{}));
}

TEST_F(AircraftFiles, FleetOverviewHasOneRowPerAircraft) {
  write("B2/HUSK/TREND/trend.dn", EncodeLogFile(LeftLogs(6, -0.5f, 0.0f)));
  write("A1/HUSK/TREND/trend.dn", EncodeLogFile(LeftLogs(6, 2.0f, 0.0f)));
  const auto rows = BuildFleetOverview(AircraftFilesSource(dir.path()), {}, kNow);
  ASSERT_EQ(rows.size(), 2u);
  // Rows come sorted by aircraft name, though B2 was written first.
  EXPECT_EQ(rows[0].aircraft, "A1");
  EXPECT_FALSE(rows[0].needsAttention());
  EXPECT_EQ(rows[1].aircraft, "B2");
  // Six logs at -0.5 flag only below zero, not too few logs.
  EXPECT_EQ(rows[1].flags, "L Ng below 0");
  EXPECT_EQ(rows[1].logCounts[static_cast<std::size_t>(LogKind::Trend)], 6);
}

}  // namespace
}  // namespace tavo
