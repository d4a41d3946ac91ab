// tavoground-cli history and csv: importing into the log history, listing, exporting, and
// the CSV of a log file; a history import killed at any moment.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "sim_process.h"
#include "support/csv_table.h"
#include "support/damaged_history.h"
#include "support/temp_dir.h"
#include "support/trend_logs.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CliHistory : public ::testing::Test {
 protected:
  CliHistory() { WriteSampleLogsToAircraft(logs, aircraftDir); }

  CliRun cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home.string()});
    return RunCli(args, scratch.path());
  }

  TempDir scratch;
  fs::path home = scratch.path() / "home";
  fs::path aircraftDir = home / "AIR_CATA" / "N123";
  SampleLogs logs = GenerateSampleLogs(21, {.data = 2, .xcd = 6, .fault = 5, .trend = 8});
};

TEST_F(CliHistory, ImportListAndExportAnAircraft) {
  const CliRun first = cli({"history", "import", aircraftDir.string(), "--user", "OPERATOR", "--password", "MARIGOLD"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "N123: 23 logs added, 0 already in the history\n");
  const CliRun again = cli({"history", "import", (aircraftDir / "HUSK" / "trend" / "trend.dn").string(), "--user", "OPERATOR",
                             "--password", "MARIGOLD"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "N123: 0 logs added, 8 already in the history\n");

  const CliRun all = cli({"history", "list", "--aircraft", "n123"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(Lines(all.out).size(), 23u);

  const CliRun trend = cli({"history", "list", "--aircraft", "N123", "--type", "trend"});
  const auto lines = Lines(trend.out);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << trend.out;  // ISO dates lead each line
  for (const auto& line : lines) EXPECT_NE(line.find("\ttrend\t"), std::string::npos) << line;

  // A day range holding the first trend log's day only.
  const std::string day = lines.front().substr(0, 10);
  const CliRun oneDay = cli({"history", "list", "--aircraft", "N123", "--type", "trend", "--from", day, "--to", day});
  for (const auto& line : Lines(oneDay.out)) EXPECT_EQ(line.substr(0, 10), day);
  EXPECT_FALSE(oneDay.out.empty());

  const fs::path out = scratch.path() / "trend.csv";
  const CliRun exported = cli({"history", "export", "--aircraft", "N123", "--type", "trend", "--csv", out.string()});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(ParseCsv(ReadFileText(out)).size(), 1u + 8);  // the header and one row per trend log
}

// Two trend logs, the later one first in the file, with the cells the CSV shows of them.
const std::vector<TrendRecord> kTwoTrendLogs = {
    EngineTrendLog(1, {24, 3, 5, 10, 30, 0}, 123456, 2.5f, -7.0f, "PCE-RB0042"),
    EngineTrendLog(0, {24, 3, 4, 9, 15, 0}, 120000, -1.27f, 12.0f, "PCE-RB0041"),
};
const std::vector<std::vector<std::string>> kTwoTrendLogsCells = {
    {"2024-03-05T10:30:00", "RIGHT", "PCE-RB0042", "1234.56", "2.5", "-7.0"},
    {"2024-03-04T09:15:00", "LEFT", "PCE-RB0041", "1200.00", "-1.2", "12.0"},
};

// The date, engine, serial, hours and margin cells of each row of a trend CSV, and its "Log" numbers.
std::vector<std::vector<std::string>> TrendCells(const std::string& csv, std::vector<std::string>& logNumbers) {
  const Table table = ParseCsv(csv);
  std::vector<std::vector<std::string>> rows;
  for (std::size_t r = 1; r < table.size(); ++r) {
    const auto& row = table[r];
    if (row.size() != 23) return {{"a row of " + std::to_string(row.size()) + " cells"}};
    logNumbers.push_back(row[0]);
    rows.push_back({row[1], row[2], row[3], row[4], row[19], row[20]});
  }
  return rows;
}

TEST_F(CliHistory, ExportIsInDateOrderAndTheCsvOfAFileInItsOrder) {
  const fs::path trendDir = home / "AIR_CATA" / "N7" / "HUSK" / "trend";
  fs::create_directories(trendDir);
  ASSERT_TRUE(WriteWholeFile(trendDir / "trend.dn", EncodeLogFile(kTwoTrendLogs)));
  ASSERT_EQ(cli({"history", "import", trendDir.parent_path().parent_path().string(), "--user", "OPERATOR",
                 "--password", "MARIGOLD"})
                .status,
            0);

  const fs::path exported = scratch.path() / "n7.csv";
  const CliRun byDate = cli({"history", "export", "--aircraft", "N7", "--type", "trend", "--csv", exported.string()});
  EXPECT_EQ(byDate.status, 0) << byDate.err;
  std::vector<std::string> numbers;
  EXPECT_EQ(TrendCells(ReadFileText(exported), numbers),
            (std::vector<std::vector<std::string>>{kTwoTrendLogsCells[1], kTwoTrendLogsCells[0]}));
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"}));

  const fs::path converted = scratch.path() / "trend.csv";
  const CliRun inFileOrder = cli({"csv", (trendDir / "trend.dn").string(), converted.string()});
  EXPECT_EQ(inFileOrder.status, 0) << inFileOrder.err;
  numbers.clear();
  EXPECT_EQ(TrendCells(ReadFileText(converted), numbers), kTwoTrendLogsCells);
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"}));
}

// Rows damaged in the store are skipped and counted in one message, exit 3; a huge one is
// never loaded (the command runs with far less memory than it holds).
TEST_F(CliHistory, DamagedRowsAreSkippedWithExit3) {
  ASSERT_EQ(cli({"history", "import", aircraftDir.string(), "--user", "OPERATOR", "--password", "MARIGOLD"}).status, 0);
  ASSERT_TRUE(AddDamagedHistoryRows(home / kHistoryStoreName, LogKind::Trend, 200u << 20));
  const std::string limit = "--data=" + std::to_string(100u << 20);
  const auto limited = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {limit, (BinDir() / "tavoground-cli").string(), "--home", home.string()});
    return RunProgram("/usr/bin/prlimit", args, scratch.path());
  };

  const CliRun trend = limited({"history", "list", "--aircraft", "N123", "--type", "trend"});
  EXPECT_EQ(trend.status, 3);
  EXPECT_EQ(trend.err, "3 damaged rows of the log history skipped\n");
  EXPECT_EQ(Lines(trend.out).size(), 8u);
  const CliRun all = limited({"history", "list", "--aircraft", "N123"});
  EXPECT_EQ(all.status, 3);
  EXPECT_EQ(all.err, "4 damaged rows of the log history skipped\n");
  EXPECT_EQ(Lines(all.out).size(), 23u);

  const fs::path csv = scratch.path() / "trend.csv";
  const CliRun exported = limited({"history", "export", "--aircraft", "N123", "--type", "trend", "--csv", csv.string()});
  EXPECT_EQ(exported.status, 3);
  EXPECT_EQ(exported.err, "3 damaged rows of the log history skipped\n");
  EXPECT_EQ(ParseCsv(ReadFileText(csv)).size(), 1u + 8);  // the header and the 8 sound trend logs
}

TEST_F(CliHistory, CsvOfALogFile) {
  const fs::path source = aircraftDir / "HUSK" / "xcd" / "xcd.dn";
  const fs::path out = scratch.path() / "xcd.csv";
  const CliRun run = cli({"csv", source.string(), out.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  const Table table = ParseCsv(ReadFileText(out));
  ASSERT_EQ(table.size(), 1u + 6);  // the header and one row per exceedance log
  EXPECT_EQ(table[0][3], "Exceedance parameter type");

  const CliRun missing = cli({"csv", (scratch.path() / "trend.dn").string(), out.string()});
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("trend.dn"), std::string::npos);
  const CliRun notALog = cli({"csv", (scratch.path() / "notes.txt").string(), out.string()});
  EXPECT_EQ(notALog.status, 3);
}

// A count naming more logs than the file holds, or a count below 0: reported, status 3. The
// logs a short file holds are still written.
TEST_F(CliHistory, CsvOfAShortOrDamagedFileFails) {
  const fs::path source = scratch.path() / "xcd.dn";
  const fs::path out = scratch.path() / "xcd.csv";
  const std::vector held(logs.xcd.begin(), logs.xcd.begin() + 3);
  ASSERT_TRUE(WriteWholeFile(source, EncodeLogFile(held, 32767)));
  const CliRun shortFile = cli({"csv", source.string(), out.string()});
  EXPECT_EQ(shortFile.status, 3);
  EXPECT_NE(shortFile.err.find("names 32767 logs, it holds 3"), std::string::npos) << shortFile.err;
  EXPECT_EQ(ParseCsv(ReadFileText(out)).size(), 1u + 3);  // the header and the three logs held

  for (const std::int16_t count : {-1, -32768}) {
    ASSERT_TRUE(WriteWholeFile(source, EncodeLogFile(held, count)));
    const CliRun damaged = cli({"csv", source.string(), (scratch.path() / "damaged.csv").string()});
    EXPECT_EQ(damaged.status, 3);
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
    EXPECT_FALSE(fs::exists(scratch.path() / "damaged.csv"));
  }
}

// A name the aircraft selection refuses is no aircraft for the history either.
TEST_F(CliHistory, ImportRefusesNamesNoAircraftCanHave) {
  const fs::path oddDir = home / "AIR_CATA" / "x\ny";
  fs::create_directories(oddDir);
  fs::rename(aircraftDir / "HUSK", oddDir / "HUSK");
  const CliRun folder = cli({"history", "import", oddDir.string(), "--user", "OPERATOR", "--password", "MARIGOLD"});
  EXPECT_EQ(folder.status, 3);
  EXPECT_NE(folder.err.find("cannot be used"), std::string::npos) << folder.err;
  const CliRun named =
      cli({"history", "import", "--aircraft", "../N1", (oddDir / "HUSK" / "xcd" / "xcd.dn").string(), "--user",
           "OPERATOR", "--password", "MARIGOLD"});
  EXPECT_EQ(named.status, 3);
  EXPECT_TRUE(OpenSqliteHistoryStore(home / kHistoryStoreName)->aircraft().empty());
}

TEST_F(CliHistory, UsageAndFileErrors) {
  const std::pair<std::vector<std::string>, int> rows[] = {
      {{"history"}, 2},
      {{"history", "list"}, 2},
      {{"history", "list", "--aircraft", "N1", "--type", "video"}, 2},
      {{"history", "list", "--aircraft", "N1", "--from", "2024/01/01"}, 2},
      {{"history", "export", "--aircraft", "N1", "--type", "trend"}, 2},
      {{"history", "import"}, 2},
      {{"csv", "trend.dn"}, 2},
      // A log file outside the aircraft database needs its aircraft named.
      {{"history", "import", "--user", "OPERATOR", "--password", "MARIGOLD", (scratch.path() / "trend.dn").string()}, 3},
      {{"history", "import", "--user", "OPERATOR", "--password", "MARIGOLD", "--aircraft", "N1",
        (scratch.path() / "trend.dn").string()},
       3},
  };
  for (const auto& [args, status] : rows) {
    const CliRun run = cli(args);
    EXPECT_EQ(run.status, status) << args.back() << ": " << run.err;
    EXPECT_FALSE(run.err.empty());
  }
}

// A large import killed at random moments leaves a store that opens and holds either none
// or all of that import.
TEST(CliHistoryKill, AKilledImportLeavesNoneOrAllOfIt) {
  TempDir scratch;
  const fs::path home = scratch.path() / "home";
  const fs::path trendDir = home / "AIR_CATA" / "N77" / "HUSK" / "trend";
  fs::create_directories(trendDir);
  const fs::path trendFile = trendDir / "trend.dn";
  // Opens the store as the program does (so it must open), then counts its records.
  const auto storedCount = [&]() -> std::size_t {
    OpenSqliteHistoryStore(home / kHistoryStoreName);
    sqlite3* db = nullptr;
    sqlite3_open((home / kHistoryStoreName).c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM record", -1, &statement, nullptr);
    const std::size_t count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
  };
  std::mt19937 random(2024);
  // Each round a fresh file of new logs, so every import has something to add.
  const auto writeNewLogs = [&] {
    std::vector<TrendRecord> trend(5000);
    for (auto& r : trend) r = SampleTrendRecord(random);
    EXPECT_TRUE(WriteWholeFile(trendFile, EncodeLogFile(trend)));
    return trend.size();
  };
  const std::vector<std::string> args = {(BinDir() / "tavoground-cli").string(), "--home", home.string(),
                                         "history", "import", trendFile.string(), "--user", "OPERATOR",
                                         "--password", "MARIGOLD"};

  // One import run to its end sets the range of kill times.
  std::size_t expected = writeNewLogs();
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunCli({"--home", home.string(), "history", "import", trendFile.string(), "--user", "OPERATOR",
                    "--password", "MARIGOLD"},
                   scratch.path())
                .status,
            0);
  const auto duration = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(storedCount(), expected);

  // Kills are counted only when they ended the import: a kill that came after its end (a
  // machine faster than the measured run) is another round, not a failure.
  // The core suite kills an import at each of the store's disk steps; here the real program is
  // killed a dozen times.
  constexpr int kKills = 12;
  int killedDuringImport = 0;
  for (int round = 0; killedDuringImport < kKills && round < 10 * kKills; ++round) {
    const std::size_t before = storedCount();
    const std::size_t batch = writeNewLogs();
    const pid_t pid = SpawnQuiet(args);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(duration * (round % 16 + 1) / 20);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++killedDuringImport;
    const std::size_t after = storedCount();
    EXPECT_TRUE(after == before || after == before + batch)
        << "round " << round << ": " << before << " before, " << after << " after, batch " << batch;
  }
  EXPECT_EQ(killedDuringImport, kKills);
}

}  // namespace
}  // namespace tavo::test
