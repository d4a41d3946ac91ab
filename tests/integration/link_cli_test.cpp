// The command line against tavo-sim over a pseudo-terminal. One download runs at the link's
// real pace (each received frame costs a 542 ms wait); the others at the fast pace, whose
// byte-for-byte results the core tests show to equal the real pace's.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <span>

#include "core/link/link_session.h"
#include "core/logs/samples/sample_aircraft.h"
#include "sim_process.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCopies[][2] = {{"data.dn", "HUSK/data/data.dn"},    {"xcd.dn", "HUSK/xcd/xcd.dn"},
                                      {"fault.dn", "HUSK/fault/fault.dn"}, {"trend.dn", "HUSK/trend/trend.dn"},
                                      {"cum.dn", "HUSK/cum/cum.dn"},       {"setup.dn", "HUSK/setup/setup.dn"}};

struct LinkCli : ::testing::Test {
  // The unit's logs as files, served with --logs and compared with what lands.
  fs::path writeUnitLogs(const SampleLogCounts& counts) {
    const fs::path logs = dir.path() / "unit-logs";
    fs::create_directories(logs);
    SampleLogs sample = GenerateSampleLogs(21, counts);
    SetSampleAircraft(sample, "N900");
    EXPECT_TRUE(WriteSampleLogFiles(sample, logs));
    return logs;
  }
  fs::path aircraft() const { return home / "AIR_CATA" / "N900"; }
  // The frame trace of the latest exchange.
  std::string traceText() const { return ReadFileText(home / kTraceFileName); }
  CliRun download(const std::string& device, const std::string& type) {
    return RunCli(
        {"--home", home.string(), "download", "--fast", "--port", device, "--aircraft", "n900", "--type", type},
        dir.path());
  }

  TempDir dir;
  fs::path home = [this] {
    fs::create_directories(dir.path() / "home");
    return dir.path() / "home";
  }();
};

TEST_F(LinkCli, DownloadOfEveryTypeLandsByteForByte) {
  const fs::path logs = writeUnitLogs({.data = 1, .xcd = 2, .fault = 1, .trend = 2});
  SimProcess sim({"--logs", logs.string()});
  const CliRun run = download(sim.device(), "all");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Communication Successful"), std::string::npos) << run.err;
  for (const auto& [served, copy] : kCopies) {
    ASSERT_TRUE(fs::exists(aircraft() / copy)) << copy;
    EXPECT_EQ(ReadBytes(aircraft() / copy), ReadBytes(logs / served)) << copy;
  }
}

// The one run at the real pace.
TEST_F(LinkCli, BadChecksumIsMendedByOneRetransmission) {
  const fs::path logs = writeUnitLogs({.data = 0, .xcd = 0, .fault = 0, .trend = 1});
  // Frame 9: the first data frame of the trend log (after the counts, frames 1-3, and the unit's
  // cumulative log, 4-7). Options given as --name=value, to both programs.
  SimProcess sim({"--logs=" + logs.string(), "--fault=checksum@9"});
  const CliRun run = RunCli({"--home=" + home.string(), "download", "--port=" + sim.device(), "--aircraft=n900",
                             "--type=trend"},
                            dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(aircraft() / "HUSK/trend/trend.dn"), ReadBytes(logs / "trend.dn"));
}

TEST_F(LinkCli, MissingReplyFailsAndLeavesTheAircraftFilesAlone) {
  const fs::path logs = writeUnitLogs({.data = 0, .xcd = 0, .fault = 0, .trend = 2});
  fs::create_directories(aircraft() / "HUSK/trend");
  const Bytes before = {1, 0, 'o', 'l', 'd'};
  WriteBytes(aircraft() / "HUSK/trend/trend.dn", before);
  SimProcess sim({"--logs", logs.string(), "--fault", "no-reply@9"});
  const CliRun run = download(sim.device(), "trend");
  EXPECT_EQ(run.status, 1);
  // The failure names the port it used (a message's lines are joined by " / " on stderr).
  EXPECT_NE(run.err.find("ERR - Communication Failure / Serial port: " + sim.device()), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(aircraft() / "HUSK/trend/trend.dn"), before);
  EXPECT_FALSE(fs::exists(aircraft() / "HUSK/trend/trend.bak"));
}

// An upload to a unit with a store comes back on the next download, and still after the
// unit is started again on the same store.
TEST_F(LinkCli, UploadArrivesAtTheUnitByteForByteAndComesBack) {
  const fs::path store = dir.path() / "unit-store";
  SampleLogs sample = GenerateSampleLogs(4, {.data = 0, .xcd = 0, .fault = 0, .trend = 0});
  SetSampleAircraft(sample, "N900");
  const auto cum = sample.cumulative.encode();
  {
    SimProcess sim({"--store", store.string(), "--aircraft-number", "N900"});
    fs::create_directories(aircraft() / "HUSK/CUM");
    WriteBytes(aircraft() / "HUSK/CUM/cum.up", cum);
    const CliRun run = RunCli({"--home", home.string(), "upload", "--fast", "--port", sim.device(), "--aircraft",
                               "N900", "--log", "cum", "--user", "OPERATOR", "--password", "MARIGOLD"},
                              dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(store / "cum.up"), cum);
    ASSERT_EQ(download(sim.device(), "cum").status, 0);
    EXPECT_EQ(ReadBytes(aircraft() / "HUSK/CUM/cum.dn"), cum);
  }
  fs::remove(aircraft() / "HUSK/CUM/cum.dn");
  SimProcess again({"--store", store.string(), "--aircraft-number", "N900"});
  ASSERT_EQ(download(again.device(), "cum").status, 0);
  EXPECT_EQ(ReadBytes(aircraft() / "HUSK/CUM/cum.dn"), cum);
}

TEST_F(LinkCli, FastPaceHoldsAndFetchesTheServedBytes) {
  const fs::path logs = writeUnitLogs({.data = 0, .xcd = 2, .fault = 1, .trend = 2});
  SimProcess unit({"--logs", logs.string(), "--line-timing"});
  const auto start = std::chrono::steady_clock::now();
  const CliRun run = RunCli({"--home", home.string(), "download", "--fast", "--port", unit.device(), "--aircraft",
                             "n900", "--type", "all"},
                            dir.path());
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(run.status, 0) << run.err;
  // At the fixed pace every frame of the unit costs a whole receive wait: the counts (3 frames),
  // 3 per log (7 logs) and the end of session take longer than this at the least.
  const std::chrono::milliseconds fixedPaceAtLeast{(3 + 3 * 7 + 1) * ReceiveWaitMilliseconds(9600)};
  EXPECT_LT(elapsed, fixedPaceAtLeast);
  EXPECT_FALSE(fs::exists(aircraft() / kCopies[0][1])) << "the unit holds no data log";
  for (const auto& [served, copy] : std::span(kCopies).subspan(1))
    EXPECT_EQ(ReadBytes(aircraft() / copy), ReadBytes(logs / served)) << copy;
  // The fast pace held to the end: once dropped, every later exchange's trace says so.
  ASSERT_TRUE(fs::exists(home / kTraceFileName));
  EXPECT_EQ(traceText().find(kFastPaceDroppedNote), std::string::npos) << traceText();
}

TEST_F(LinkCli, FaultInFastPaceFallsBackToFixedAndCompletes) {
  const fs::path logs = writeUnitLogs({.data = 0, .xcd = 0, .fault = 0, .trend = 2});
  SimProcess sim({"--logs", logs.string(), "--fault", "short@9"});
  const CliRun run = RunCli({"--home", home.string(), "download", "--fast", "--port", sim.device(), "--aircraft",
                             "n900", "--type", "trend"},
                            dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(aircraft() / "HUSK/trend/trend.dn"), ReadBytes(logs / "trend.dn"));
  EXPECT_NE(traceText().find(kFastPaceDroppedNote), std::string::npos);
}

// The refusals before the link starts, one line each on stderr like every other message, so a
// script reads each as a whole.
TEST_F(LinkCli, AircraftAndPortRefusalsAreOneLineEach) {
  struct Case {
    std::string aircraft, port;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"..", "/dev/null", 3, "cannot be used: / it names the aircraft's directory"},
      {"N900", (dir.path() / "no-such-tty").string(), 1, "was not found. / "},
  };
  for (const auto& c : cases) {
    const CliRun run =
        RunCli({"--home", home.string(), "download", "--port", c.port, "--aircraft", c.aircraft}, dir.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST_F(LinkCli, KeepingLogsNeedsASysAdminLogin) {
  SimProcess sim({});
  const CliRun run = RunCli({"--home", home.string(), "download", "--port", sim.device(), "--aircraft", "N900",
                             "--fast", "--keep-logs", "--user", "OPERATOR", "--password", "MARIGOLD"},
                            dir.path());
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_FALSE(fs::exists(aircraft()));
}

}  // namespace
}  // namespace tavo::test
