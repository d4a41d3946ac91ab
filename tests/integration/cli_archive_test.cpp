// tavoground-cli archive and restore: an aircraft to a drive's air_cata and back, its text
// files there, the replace question answered by --yes, and status 3 for anything not done.

#include <gtest/gtest.h>

#include <fstream>

#include "core/logs/samples/sample_logs.h"
#include "sim_process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

class CliArchive : public ::testing::Test {
 protected:
  CliArchive() {
    EXPECT_TRUE(WriteSampleLogsToAircraft(GenerateSampleLogs(5, {.data = 1, .xcd = 2, .fault = 2, .trend = 2}),
                                          home / "AIR_CATA/N900MD"));
    fs::create_directories(drive);
    // A password of its own, so no login here is warned about the reset word.
    EXPECT_EQ(RunCli({"--home", home.string(), "users", "passwd", "--new", "HANGAR7", "--user", "OPERATOR", "--password",
                      "MARIGOLD"},
                     scratch.path())
                  .status,
              0);
  }
  // Every command here runs as a Full User.
  CliRun cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home.string()});
    args.insert(args.end(), {"--user", "OPERATOR", "--password", "HANGAR7"});
    return RunCli(args, scratch.path());
  }

  TempDir scratch;
  fs::path home = scratch.path() / "home";
  fs::path drive = scratch.path() / "stick";
  // Built-in settings only: the user's own settings stay out of the test.
  ScopedEnv config{"XDG_CONFIG_HOME", (scratch.path() / "config").string()};
};

TEST_F(CliArchive, ArchiveRestoreAndTextFiles) {
  const auto original = ReadBytes(home / "AIR_CATA/N900MD/HUSK/trend/trend.dn");
  CliRun run = cli({"archive", "--aircraft", "n900md", "--to", drive.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "Archive is complete\n");
  EXPECT_EQ(ReadBytes(drive / "air_cata/N900MD/husk/trend/trend.dn"), original);

  // An existing archive is replaced only with --yes.
  run = cli({"archive", "--aircraft", "N900MD", "--to", drive.string()});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("Aircraft Archive Already Exists."), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Archive is complete"), std::string::npos) << run.err;

  fs::remove_all(home / "AIR_CATA/N900MD");
  run = cli({"restore", "--aircraft", "N900MD", "--from", drive.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(home / "AIR_CATA/N900MD/HUSK/trend/trend.dn"), original);
  run = cli({"restore", "--aircraft", "N900MD", "--from", drive.string(), "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Replace with backup data?"), std::string::npos) << run.err;

  run = cli({"archive", "--aircraft", "N900MD", "--to", drive.string(), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("ASCII generation is complete"), std::string::npos);
  EXPECT_GT(fs::file_size(drive / "air_cata/N900MD/trend.txt"), 0u);
}

TEST_F(CliArchive, FailuresEndWithStatusThree) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string missing = (scratch.path() / "no-such-drive").string();
  const Case cases[] = {
      {{"archive", "--aircraft", "N900MD", "--to", missing}, "disk drive not ready"},
      {{"restore", "--aircraft", "N900MD", "--from", drive.string()}, "There is no archive of Aircraft N900MD"},
      {{"restore", "--aircraft", "..", "--from", drive.string()}, "cannot be used"},
      {{"archive", "--aircraft", "MD902", "--to", drive.string()}, "is not in the aircraft database"},
      {{"archive", "--aircraft", "MD902", "--to", drive.string(), "--text"}, "is not in the aircraft database"},
  };
  for (const auto& c : cases) {
    const CliRun run = cli(c.args);
    EXPECT_EQ(run.status, 3) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(cli({"restore", "--aircraft", "N900MD"}).status, 2);  // --from is required
}

}  // namespace
}  // namespace tavo::test
