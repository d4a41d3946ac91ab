// tavoground-cli new-log: a new cumulative or setup log written as the aircraft's upload file.
#include <gtest/gtest.h>

#include "core/logs/cumulative/new_cumulative_log.h"
#include "core/logs/setup/new_setup_log.h"
#include "sim_process.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

// One run of new-log as a Full User.
CliRun NewLog(const TempDir& dir, const std::string& home, std::vector<std::string> args) {
  // The subcommand goes before the caller's arguments and the login options after them, so every
  // run logs in as the same Full User from the temporary directory.
  args.insert(args.begin(), {"--home", home, "new-log"});
  args.insert(args.end(), {"--user", "OPERATOR", "--password", "MARIGOLD"});
  return RunCli(args, dir.path());
}

TEST(CliNewLog, WritesTheNewLogAsTheAircraftsUploadFile) {
  TempDir dir;
  const std::string home = (dir.path() / "home").string();
  // The lower-case "n901" must land in the upper-case N901 folder. Stdout is the path of the
  // written file followed by a newline.
  const CliRun setup = NewLog(dir, home, {"setup", "--aircraft", "n901"});
  ASSERT_EQ(setup.status, 0) << setup.err;
  const fs::path setupUp = fs::path(home) / "AIR_CATA/N901/HUSK/setup/setup.up";
  EXPECT_EQ(setup.out, setupUp.string() + "\n");
  // The written file must equal the core's encoding of a new setup record byte for byte.
  EXPECT_EQ(ReadBytes(setupUp), NewSetupRecord().encode());

  const CliRun cum = NewLog(dir, home, {"cum", "--aircraft", "N901"});
  ASSERT_EQ(cum.status, 0) << cum.err;
  const Bytes written = ReadBytes(fs::path(home) / "AIR_CATA/N901/HUSK/cum/cum.up");
  // A new cumulative log is 346 bytes.
  EXPECT_EQ(written.size(), 346u);
  EXPECT_EQ(written, NewCumulativeRecord().encode());
}

TEST(CliNewLog, ALinkedLogFolderIsNotWrittenThrough) {
  TempDir dir;
  const std::string home = (dir.path() / "home").string();
  ASSERT_EQ(NewLog(dir, home, {"cum", "--aircraft", "N901"}).status, 0);
  const fs::path cumDir = fs::path(home) / "AIR_CATA/N901/HUSK/cum";
  // The cum folder is replaced by a link to another directory. The run must refuse it with status
  // 3 and write nothing into the link's target.
  fs::remove_all(cumDir);
  fs::create_directories(dir.path() / "elsewhere");
  fs::create_directory_symlink(dir.path() / "elsewhere", cumDir);

  const CliRun run = NewLog(dir, home, {"cum", "--aircraft", "N901"});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find(cumDir.string() + ": is a symbolic link; the program does not write through links"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::is_empty(dir.path() / "elsewhere"));
}

TEST(CliNewLog, RefusesAnUnsafeAircraftAndAnUnknownLog) {
  TempDir dir;
  const std::string home = (dir.path() / "home").string();
  // A name that climbs out of the aircraft folder is refused with status 3, and nothing is created
  // beside `home` or inside it.
  const CliRun unsafe = NewLog(dir, home, {"cum", "--aircraft", "../x"});
  EXPECT_EQ(unsafe.status, 3) << unsafe.err;
  EXPECT_FALSE(unsafe.err.empty());
  EXPECT_FALSE(fs::exists(dir.path() / "x"));
  EXPECT_FALSE(fs::exists(fs::path(home) / "x"));

  // A number longer than 8 characters would be cut to another aircraft's.
  const CliRun tooLong = NewLog(dir, home, {"cum", "--aircraft", "N900ABCDE"});
  // Nine characters is a usage error (status 2); the eight-character folder that cutting the name
  // would produce must not appear.
  EXPECT_EQ(tooLong.status, 2) << tooLong.err;
  EXPECT_FALSE(fs::exists(fs::path(home) / "AIR_CATA/N900ABCD"));

  // `data` is not a kind new-log accepts, so the run is a usage error and no aircraft folder is
  // created.
  const CliRun unknown = NewLog(dir, home, {"data", "--aircraft", "N901"});
  EXPECT_EQ(unknown.status, 2) << unknown.err;
  EXPECT_FALSE(fs::exists(fs::path(home) / "AIR_CATA/N901"));
}

// An edited upload file is replaced only with --replace, and then kept once as NAME.bak.
TEST(CliNewLog, AnExistingUploadFileIsReplacedOnlyWhenAskedAndKeptOnce) {
  TempDir dir;
  const std::string home = (dir.path() / "home").string();
  const fs::path cumUp = fs::path(home) / "AIR_CATA/N901/HUSK/cum/cum.up";
  fs::create_directories(cumUp.parent_path());
  // These 346 bytes, each set to 7, match a real cumulative record in size but not in content.
  const Bytes edited(346, 7);
  WriteBytes(cumUp, edited);

  // Without `--replace` the run exits with status 3 and its message names the option. The file
  // stays unchanged and no backup is made.
  const CliRun refused = NewLog(dir, home, {"cum", "--aircraft", "N901"});
  EXPECT_EQ(refused.status, 3) << refused.err;
  EXPECT_NE(refused.err.find("--replace"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadBytes(cumUp), edited);
  EXPECT_FALSE(fs::exists(fs::path(cumUp) += ".bak"));

  // Two passes: the first backs up the edited bytes, the second backs up the record written by the
  // first. The single `.bak` file always holds the content from just before the latest
  // replacement.
  for (const Bytes& kept : {edited, NewCumulativeRecord().encode()}) {
    const CliRun replaced = NewLog(dir, home, {"cum", "--aircraft", "N901", "--replace"});
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(ReadBytes(cumUp), NewCumulativeRecord().encode());
    EXPECT_EQ(ReadBytes(fs::path(cumUp) += ".bak"), kept);
  }
}

}  // namespace
}  // namespace tavo::test
