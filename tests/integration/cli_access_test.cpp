// The command line applies the window's user levels: the commands that change the aircraft
// database, its archive or the history need a login, refused below its level before anything
// is done.

#include <gtest/gtest.h>

#include <functional>

#include "core/history/history_import.h"
#include "core/logs/samples/sample_logs.h"
#include "sim_process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

const Bytes kOlderTrend = {1, 0, 'o', 'l', 'd'};

class CliAccess : public ::testing::Test {
 protected:
  CliAccess() {
    EXPECT_TRUE(WriteSampleLogsToAircraft(GenerateSampleLogs(5, {.data = 1, .xcd = 1, .fault = 1, .trend = 1}),
                                          home / "AIR_CATA/N900"));
    // The drive holds an older archive of the aircraft, and one of an aircraft the database
    // does not hold.
    fs::create_directories(drive / "air_cata");
    fs::copy(home / "AIR_CATA/N900", drive / "air_cata/N900", fs::copy_options::recursive);
    WriteBytes(drive / "air_cata/N900/HUSK/trend/trend.dn", kOlderTrend);
    fs::copy(home / "AIR_CATA/N900", drive / "air_cata/N901", fs::copy_options::recursive);
    // A Limited User, who starts with the reset word as password.
    EXPECT_EQ(cli({"users", "add", "LIMITED", "--level", "limited", "--user", "OPERATOR", "--password", "MARIGOLD"})
                  .status,
              0);
  }
  CliRun cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home.string()});
    return RunCli(args, scratch.path());
  }

  TempDir scratch;
  fs::path home = scratch.path() / "home";
  fs::path drive = scratch.path() / "stick";
  ScopedEnv config{"XDG_CONFIG_HOME", (scratch.path() / "config").string()};
  ScopedEnv runtime{"XDG_RUNTIME_DIR", (scratch.path() / "runtime").string()};
};

TEST_F(CliAccess, ChangingCommandsNeedTheirLevel) {
  struct Row {
    std::vector<std::string> args;
    const char* limited;  // the login the command needs, as the refusal names it
    std::function<bool()> done;
  };
  const fs::path archive = drive / "air_cata/N900";
  const Row rows[] = {
      {{"restore", "--aircraft", "N901", "--from", drive.string()}, "Full User",
       [&] { return fs::exists(home / "AIR_CATA/N901"); }},
      {{"archive", "--aircraft", "N900", "--to", drive.string(), "--yes"}, "Full User",
       [&] { return ReadBytes(archive / "HUSK/trend/trend.dn") != kOlderTrend; }},
      {{"archive", "--text", "--aircraft", "N900", "--to", drive.string()}, "Full User",
       [&] { return fs::exists(archive / "trend.txt"); }},
      {{"new-log", "cum", "--aircraft", "N900"}, "Full User",
       [&] { return fs::exists(home / "AIR_CATA/N900/HUSK/cum/cum.up"); }},
      {{"history", "import", (home / "AIR_CATA/N900").string()}, nullptr,
       [&] { return fs::exists(home / kHistoryStoreName); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args[0] + " " + row.args[1]);
    const bool before = row.done();
    const CliRun without = cli(row.args);
    EXPECT_EQ(without.status, 2) << without.err;
    EXPECT_EQ(row.done(), before);

    std::vector<std::string> asLimited = row.args;
    asLimited.insert(asLimited.end(), {"--user", "LIMITED", "--password", "MARIGOLD"});
    const CliRun limited = cli(asLimited);
    if (row.limited) {
      EXPECT_EQ(limited.status, 4) << limited.err;
      EXPECT_NE(limited.err.find(std::string("needs the ") + row.limited + " level; LIMITED is Limited User"),
                std::string::npos)
          << limited.err;
      EXPECT_EQ(row.done(), before);
    } else {
      EXPECT_EQ(limited.status, 0) << limited.err;
    }

    std::vector<std::string> asFull = row.args;
    asFull.insert(asFull.end(), {"--user", "OPERATOR", "--password", "MARIGOLD"});
    const CliRun full = cli(asFull);
    EXPECT_EQ(full.status, 0) << full.err;
    EXPECT_TRUE(row.done());
  }
}

}  // namespace
}  // namespace tavo::test
