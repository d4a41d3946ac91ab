// What the command line finds after a killed run: a download killed right after the unit
// erased a type, an aircraft whose directories were only half made, and the file layer's
// leftover temporary files.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_aircraft.h"
#include "core/logs/samples/sample_logs.h"
#include "sim_process.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

struct CliRecovery : ::testing::Test {
  CliRecovery() {
    fs::create_directories(unit);
    fs::create_directories(home);
  }
  std::vector<std::string> downloadArgs(const std::string& device, const std::string& type) const {
    return {(BinDir() / "tavoground-cli").string(), "--home", home.string(), "download", "--fast", "--port", device,
            "--aircraft", "N900", "--type", type};
  }
  CliRun download(const std::string& device, const std::string& type) {
    auto args = downloadArgs(device, type);
    args.erase(args.begin());
    return RunCli(args, dir.path());
  }
  std::vector<ExceedanceRecord> serve(int seed) {
    SampleLogs logs = GenerateSampleLogs(seed, {.data = 0, .xcd = 3, .fault = 0, .trend = 0});
    SetSampleAircraft(logs, "N900");
    EXPECT_TRUE(WriteWholeFile(unit / "xcd.dn", EncodeLogFile(logs.xcd)));
    return logs.xcd;
  }

  TempDir dir;
  fs::path unit = dir.path() / "unit";
  fs::path home = dir.path() / "home";
  fs::path aircraft = home / "AIR_CATA" / "N900";
};

// The unit's exceedance file becomes empty (the erase is done) and the download is killed at
// once; two ordinary downloads of new logs follow, which move the killed download's copy to
// the backup and out. Every log the unit served is in the history.
TEST_F(CliRecovery, AKillRightAfterTheEraseLosesNoLogFromTheHistory) {
  std::set<Bytes> served;
  for (const auto& r : serve(31)) served.insert(r.encode());
  {
    SimProcess sim({"--logs", unit.string(), "--erase-files"});
    const pid_t cli = SpawnQuiet(downloadArgs(sim.device(), "xcd"));
    ASSERT_GT(cli, 0);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(cli, &status, WNOHANG) == 0) {
      if (fs::file_size(unit / "xcd.dn") == kLogCountSize || std::chrono::steady_clock::now() > deadline) {
        kill(cli, SIGKILL);
        waitpid(cli, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(fs::file_size(unit / "xcd.dn"), kLogCountSize);
  }
  for (const int seed : {32, 33}) {
    for (const auto& r : serve(seed)) served.insert(r.encode());
    SimProcess sim({"--logs", unit.string(), "--erase-files"});
    const CliRun run = download(sim.device(), "xcd");
    ASSERT_EQ(run.status, 0) << run.err;
  }
  std::set<Bytes> stored;
  for (auto& r : OpenSqliteHistoryStore(home / kHistoryStoreName)->query({"N900", LogKind::Exceedance, {}, {}}).records)
    stored.insert(r.bytes);
  EXPECT_EQ(stored, served);
  EXPECT_EQ(served.size(), 9u);
}

// A kill while a new aircraft's directories were made left BMS, HUSK and HUSK/cum only.
TEST_F(CliRecovery, AHalfMadeAircraftDownloads) {
  fs::create_directories(aircraft / "BMS");
  fs::create_directories(aircraft / "HUSK" / "cum");
  SampleLogs logs = GenerateSampleLogs(7, {.data = 1, .xcd = 1, .fault = 1, .trend = 1});
  SetSampleAircraft(logs, "N900");
  ASSERT_TRUE(WriteSampleLogFiles(logs, unit));
  SimProcess sim({"--logs", unit.string()});
  const CliRun run = download(sim.device(), "all");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* copy : {"data/data.dn", "xcd/xcd.dn", "fault/fault.dn", "trend/trend.dn", "cum/cum.dn",
                           "setup/setup.dn"})
    EXPECT_EQ(ReadBytes(aircraft / "HUSK" / copy), ReadBytes(unit / fs::path(copy).filename())) << copy;
}

// Any command starts by removing the temporary files killed runs left; a foreign file and a
// link of the same name pattern stay.
TEST_F(CliRecovery, StartUpRemovesLeftoverTemporaryFiles) {
  const fs::path xcd = aircraft / "HUSK" / "xcd";
  fs::create_directories(xcd);
  WriteBytes(home / ".GP.PSW.tmp-a1b2c3", {1});
  WriteBytes(home / ".cum.dn.tmp-d4e5f6", {1});
  WriteBytes(xcd / ".xcd.dn.tmp-g7h8i9", {1});
  WriteBytes(home / "notes.tmp-abcdef", {2});
  const fs::path outside = dir.path() / "outside.dat";
  WriteBytes(outside, {3});
  fs::create_symlink(outside, home / ".setup.dn.tmp-j0k1l2");

  const CliRun run = RunCli({"--home", home.string(), "history", "list", "--aircraft", "N900"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(fs::exists(home / ".GP.PSW.tmp-a1b2c3"));
  EXPECT_FALSE(fs::exists(home / ".cum.dn.tmp-d4e5f6"));
  EXPECT_FALSE(fs::exists(xcd / ".xcd.dn.tmp-g7h8i9"));
  EXPECT_EQ(ReadBytes(home / "notes.tmp-abcdef"), Bytes{2});
  EXPECT_TRUE(fs::is_symlink(home / ".setup.dn.tmp-j0k1l2"));
  EXPECT_EQ(ReadBytes(outside), Bytes{3});
}

}  // namespace
}  // namespace tavo::test
