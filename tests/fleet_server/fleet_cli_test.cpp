// tavoground-cli fleet: init-server, push, pull and status against the test server; the
// failures a crew meets, with their messages and exit codes; pushes killed at random moments.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "core/charts/history_store_source.h"
#include "core/charts/trend_series.h"
#include "core/history/history_queries.h"
#include "fleet_office.h"
#include "integration/sim_process.h"
#include "support/damaged_history.h"
#include "support/scoped_env.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

class FleetCli : public ::testing::Test {
 protected:
  void SetUp() override { Office().clear(); }

  CliRun fleet(const LaptopHome& home, std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home.path().string(), "fleet"});
    return RunCli(args, scratch.path());
  }

  TempDir scratch;
  ScopedEnv config{"XDG_CONFIG_HOME", (scratch.path() / "config").string()};
  ScopedEnv data{"XDG_DATA_HOME", (scratch.path() / "data").string()};
  LaptopHome laptopA;
  const std::string server = Office().url("laptop1");
};

TEST_F(FleetCli, PushThenStatusTellsWhatTheServerHoldsAndWhatWaits) {
  laptopA.add("N1", GenerateSampleLogs(11, {.data = 1, .xcd = 2, .fault = 0, .trend = 3}), "A/N1/HUSK",
              "2024-05-01T10:00:00Z");
  const CliRun push = fleet(laptopA, {"push", "--server", server, "--laptop", "BASE-NORTH"});
  EXPECT_EQ(push.status, 0) << push.err;
  EXPECT_EQ(push.out, "8 logs sent, 8 new to the server, 0 it held already\n");
  laptopA.add("N2", GenerateSampleLogs(12, {.data = 0, .xcd = 0, .fault = 0, .trend = 2}), "A/N2/HUSK");
  const CliRun status = fleet(laptopA, {"status", "--server", server});
  EXPECT_EQ(status.status, 0) << status.err;
  EXPECT_EQ(status.out,
            "Aircraft\tLast download\tLaptop\tLogs on the server\tWaiting on this laptop\n"
            "N1\t2024-05-01T10:00:00Z\tBASE-NORTH\tdata 1, xcd 2, fault 0, trend 3, cum 1, setup 1\t0\n"
            "N2\t-\t-\tdata 0, xcd 0, fault 0, trend 0, cum 0, setup 0\t4\n");
  const CliRun again = fleet(laptopA, {"init-server", "--server", Office().url("owner")});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "The fleet store is set up already\n");
}

TEST_F(FleetCli, APushPastDamagedRowsSendsTheRestAndEndsWithStatus3) {
  laptopA.add("N1", GenerateSampleLogs(11, {.data = 1, .xcd = 2, .fault = 0, .trend = 3}), "A/N1/HUSK");
  ASSERT_TRUE(AddDamagedHistoryRows(laptopA.history(), LogKind::Trend, 1000));
  const CliRun push = fleet(laptopA, {"push", "--server", server});
  EXPECT_EQ(push.status, 3) << push.err;
  EXPECT_EQ(push.out, "8 logs sent, 8 new to the server, 0 it held already\n");
  EXPECT_EQ(push.err, "4 damaged rows of the log history skipped\n");
  EXPECT_EQ(ServerLogs("N1"), laptopA.logs("N1"));
}

TEST_F(FleetCli, FailuresAreNamedWithTheirExitCodes) {
  laptopA.add("N1", GenerateSampleLogs(11, {.data = 1, .xcd = 1, .fault = 1, .trend = 1}), "A/N1/HUSK");
  struct Case {
    const char* what;
    std::function<CliRun()> run;
    int status;
    const char* message;
  };
  const fs::path wrongPasswords = scratch.path() / "wrong-pgpass";
  std::ofstream(wrongPasswords) << "127.0.0.1:*:*:laptop1:not-the-word\n";
  fs::permissions(wrongPasswords, fs::perms::owner_read | fs::perms::owner_write);
  const std::vector<Case> cases = {
      {"wrong password",
       [&] {
         ScopedEnv passwords{"PGPASSFILE", wrongPasswords.string()};
         return fleet(laptopA, {"push", "--server", server});
       },
       8, "the login was refused"},
      {"nothing listening", [&] { return fleet(laptopA, {"push", "--server", Office().url("laptop1", FreeLoopbackPort())}); },
       7, "the server cannot be reached"},
      {"password in the address",
       [&] { return fleet(laptopA, {"status", "--server", "postgresql://laptop1:laptop1-word@127.0.0.1/tavo"}); }, 10,
       "holds a password"},
      {"no server set", [&] { return fleet(laptopA, {"status"}); }, 2, "No fleet server is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun run = c.run();
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_TRUE(ServerLogs("N1").empty());
}

TEST_F(FleetCli, AStoreOfANewerProgramIsRefused) {
  laptopA.add("N1", GenerateSampleLogs(11, {.data = 1, .xcd = 1, .fault = 1, .trend = 1}), "A/N1/HUSK");
  Office().ownerSql("UPDATE tavo_fleet.schema_version SET version = 2");
  const CliRun status = fleet(laptopA, {"status", "--server", server});
  const CliRun push = fleet(laptopA, {"push", "--server", server});
  Office().ownerSql("UPDATE tavo_fleet.schema_version SET version = 1");
  for (const CliRun& run : {status, push}) {
    EXPECT_EQ(run.status, 9) << run.err;
    EXPECT_NE(run.err.find("layout version 2, newer than this program's 1"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(ServerLogs("N1").empty());
}

TEST_F(FleetCli, PullBringsAnAircraftsPastToAnEmptyHomeWithTheSameTrendChart) {
  laptopA.add("N7", GenerateSampleLogs(21, {.data = 2, .xcd = 5, .fault = 4, .trend = 30}), "A/N7/HUSK",
              "2024-01-01T10:00:00Z");
  laptopA.add("N7", GenerateSampleLogs(22, {.data = 0, .xcd = 1, .fault = 0, .trend = 12}), "A/N7/HUSK",
              "2024-02-01T10:00:00Z");
  laptopA.add("N8", GenerateSampleLogs(23, {.data = 1, .xcd = 1, .fault = 1, .trend = 1}), "A/N8/HUSK");
  ASSERT_EQ(fleet(laptopA, {"push", "--server", server}).status, 0);

  LaptopHome empty;
  // A pull writes the history: like an import it needs a login.
  const CliRun anonymous = fleet(empty, {"pull", "--server", Office().url("laptop2"), "--aircraft", "N7"});
  EXPECT_EQ(anonymous.status, 2) << anonymous.err;
  EXPECT_NE(anonymous.err.find("--user is required"), std::string::npos) << anonymous.err;
  EXPECT_TRUE(empty.logs("N7").empty());

  const CliRun pull = fleet(empty, {"pull", "--server", Office().url("laptop2"), "--aircraft", "n7", "--user",
                                    "OPERATOR", "--password", "MARIGOLD"});
  EXPECT_EQ(pull.status, 0) << pull.err;
  EXPECT_EQ(pull.out, "N7: 58 logs added from the server, 0 already in the history\n");
  EXPECT_EQ(empty.logs("N7"), laptopA.logs("N7"));
  EXPECT_TRUE(empty.logs("N8").empty());

  // The trend chart draws the same points in the same order.
  const auto pusherLogs = TrendHistory(*laptopA.store(), "N7");
  const auto pulledLogs = TrendHistory(*empty.store(), "N7");
  ASSERT_EQ(pulledLogs.size(), 42u);
  for (std::size_t i = 0; i < pulledLogs.size(); ++i) EXPECT_EQ(pulledLogs[i].encode(), pusherLogs[i].encode()) << i;
  const TrendSeries pusher = BuildTrendSeries(pusherLogs), pulled = BuildTrendSeries(pulledLogs);
  for (std::size_t side = 0; side < 2; ++side) {
    ASSERT_EQ(pulled.engines[side].points.size(), pusher.engines[side].points.size());
    for (std::size_t p = 0; p < pulled.engines[side].points.size(); ++p) {
      EXPECT_EQ(pulled.engines[side].points[p].time, pusher.engines[side].points[p].time);
      EXPECT_EQ(pulled.engines[side].points[p].ngMargin, pusher.engines[side].points[p].ngMargin);
    }
  }
  // Pulled logs are the server's already: they are not pushed back, and a pull again adds nothing.
  EXPECT_EQ(fleet(empty, {"push", "--server", Office().url("laptop2")}).out,
            "0 logs sent, 0 new to the server, 0 it held already\n");
  EXPECT_EQ(fleet(empty, {"pull", "--server", Office().url("laptop2"), "--aircraft", "N7", "--user", "OPERATOR",
                          "--password", "MARIGOLD"})
                .out,
            "N7: 0 logs added from the server, 58 already in the history\n");
}

// A push after a download, in the background: the download ends at once, also when the server
// cannot be reached, and the logs reach the server without another command.
TEST_F(FleetCli, ADownloadPushesInTheBackgroundAndNeverWaitsForTheServer) {
  const auto waitFor = [](auto condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return condition();
  };
  SimProcess sim({"--aircraft-number", "N900", "--counts", "1,2,2,3"});
  const std::string unreachable = Office().url("laptop1", FreeLoopbackPort());
  const CliRun offline = RunCli({"--home", laptopA.path().string(), "--fleet-server", unreachable, "download", "--fast",
                                 "--port", sim.device(), "--aircraft", "N900", "--keep-logs", "--user", "KX400R7TZ",
                                 "--password", "ROTOR-900"},
                                scratch.path());
  ASSERT_EQ(offline.status, 0) << offline.err;
  const fs::path pushLog = laptopA.path() / "fleet-push.log";
  EXPECT_TRUE(waitFor([&] {
    std::ifstream in(pushLog);
    return std::string(std::istreambuf_iterator<char>(in), {}).find("the server cannot be reached") != std::string::npos;
  })) << "no failed push noted in " << pushLog;
  EXPECT_TRUE(ServerLogs("N900").empty());

  const CliRun online = RunCli({"--home", laptopA.path().string(), "--fleet-server", server, "download", "--fast",
                                "--port", sim.device(), "--aircraft", "N900"},
                               scratch.path());
  ASSERT_EQ(online.status, 0) << online.err;
  const auto local = laptopA.logs("N900");
  EXPECT_EQ(local.size(), 10u);  // 1 + 2 + 2 + 3, cumulative and setup
  EXPECT_TRUE(waitFor([&] { return ServerLogs("N900") == local; })) << "the download's logs did not reach the server";
}

// A push killed at random moments, then one push that runs to its end: the server holds
// exactly the union of the laptops' histories. bench_fleet_kill_loop runs 50 kills.
TEST_F(FleetCli, PushesKilledAtRandomMomentsLoseAndDuplicateNothing) {
  LaptopHome laptopB;
  const SampleLogs shared = GenerateSampleLogs(31, {.data = 5, .xcd = 100, .fault = 100, .trend = 400});
  laptopA.add("N5", shared, "A/N5/HUSK");
  SampleLogs b = GenerateSampleLogs(32, {.data = 5, .xcd = 100, .fault = 100, .trend = 400});
  b.trend.insert(b.trend.end(), shared.trend.begin(), shared.trend.end());
  laptopB.add("N5", b, "B/N5/HUSK");
  std::mt19937 random(2024);
  for (int round = 0; round < 6; ++round) {
    const LaptopHome& home = round % 2 ? laptopB : laptopA;
    const std::string role = round % 2 ? "laptop2" : "laptop1";
    std::vector<std::string> args{(BinDir() / "tavoground-cli").string(), "--home", home.path().string(),
                                  "fleet", "push", "--server", Office().url(role), "--quiet"};
    const pid_t pid = SpawnQuiet(args);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 400)(random)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  ASSERT_EQ(fleet(laptopA, {"push", "--server", Office().url("laptop1")}).status, 0);
  ASSERT_EQ(fleet(laptopB, {"push", "--server", Office().url("laptop2")}).status, 0);
  std::set<LogKey> expected;
  for (const auto& log : laptopA.logs("N5")) expected.insert(log);
  for (const auto& log : laptopB.logs("N5")) expected.insert(log);
  EXPECT_EQ(expected.size(), 1214u);
  EXPECT_EQ(ServerLogs("N5"), std::multiset<LogKey>(expected.begin(), expected.end()));
}

}  // namespace
}  // namespace tavo::test
