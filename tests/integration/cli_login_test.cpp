// tavoground-cli login: the login press from the command line, its level names and exit codes.

#include <gtest/gtest.h>

#include "core/shell/login.h"
#include "core/shell/user_file.h"
#include "sim_process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

// `home` holds the user file GP.PSW and is kept apart from `scratch`, the working directory.
// Settings are read from scratch/config, which exists only if a test creates it.
class CliLogin : public ::testing::Test {
 protected:
  // Passes the user and password as separate option values.
  CliRun login(const std::string& user, const std::string& password) {
    return RunCli({"--home", home.path().string(), "login", "--user", user, "--password", password}, scratch.path());
  }

  TempDir home;
  TempDir scratch;
  // Built-in settings only: the user's own settings stay out of the test.
  ScopedEnv config{"XDG_CONFIG_HOME", (scratch.path() / "config").string()};
};

TEST_F(CliLogin, PrintsTheLevelNameOrRefuses) {
  struct Row {
    const char* user;
    const char* password;
    int status;
    const char* out;
  };
  // Lower-case names and passwords succeed, so the match ignores case. A refused login exits with
  // status 4 and writes nothing to stdout, and empty fields are refused too.
  const Row rows[] = {
      {"operator", "marigold", 0, "Full User\n"},
      {"KX400R7TZ", "ROTOR-900", 0, "Sys Admin\n"},
      {"OPERATOR", "WRONG", 4, ""},
      {"", "", 4, ""},
  };
  for (const auto& row : rows) {
    const CliRun run = login(row.user, row.password);
    EXPECT_EQ(run.status, row.status) << row.user << ": " << run.err;
    EXPECT_EQ(run.out, row.out) << row.user;
    if (row.status == 4) {
      EXPECT_EQ(run.err, "Invalid Login Sequence\n");
    }
  }
  // No user file existed before these logins, so they create one, and it must be exactly 160
  // bytes.
  EXPECT_EQ(std::filesystem::file_size(home.path() / "GP.PSW"), 160u);
}

TEST_F(CliLogin, DamagedUserFileIsReplacedAndKeptAside) {
  // A file too short to be a user file: the login should still succeed from a new default file,
  // with the damaged one renamed aside.
  std::ofstream(home.path() / "GP.PSW") << "too short";
  const CliRun run = login("OPERATOR", "MARIGOLD");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Full User\n");
  EXPECT_NE(run.err.find("GP.PSW.damaged-"), std::string::npos) << run.err;
  int kept = 0;
  // The bool adds 1 for each name with the prefix, so exactly one file was set aside.
  for (const auto& entry : std::filesystem::directory_iterator(home.path()))
    kept += entry.path().filename().string().starts_with("GP.PSW.damaged-");
  EXPECT_EQ(kept, 1);
}

TEST_F(CliLogin, AnEmptyResetWordSettingIsRefusedAndTheBuiltInWordServes) {
  std::filesystem::create_directories(scratch.path() / "config" / "tavoground");
  // With an empty `resetWord` setting, an empty password is refused; the login below then succeeds
  // and a warning is printed.
  std::ofstream(scratch.path() / "config" / "tavoground" / "tavoground.ini") << "[users]\nresetWord=\n";
  EXPECT_EQ(login("OPERATOR", "").status, 4);
  const CliRun run = login("OPERATOR", "MARIGOLD");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Full User\n");
  // The built-in word that serves is a built-in password: the login is warned.
  EXPECT_EQ(run.err, "The setting [users] resetWord is empty; the built-in word is used instead\nWarning: " +
                         std::string(kBuiltInPasswordWarning) + " Change it with \"tavoground-cli users passwd\".\n");
}

TEST_F(CliLogin, MissingOptionsAreAUsageError) {
  // Without `--password` the run is a usage error, and it stops before any user file is written to
  // `home`.
  const CliRun run = RunCli({"--home", home.path().string(), "login", "--user", "OPERATOR"}, scratch.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(std::filesystem::exists(home.path() / "GP.PSW"));
}

TEST_F(CliLogin, OptionsTakeNameEqualsValueAndValuesStartingWithADash) {
  // The `--name=value` form works for the global `--home` option as well as for the command's
  // options.
  const CliRun equals =
      RunCli({"--home=" + home.path().string(), "login", "--user=operator", "--password=marigold"}, scratch.path());
  EXPECT_EQ(equals.status, 0) << equals.err;
  EXPECT_EQ(equals.out, "Full User\n");
  // A password may start with a dash: it is the value, not an unknown option.
  const CliRun dash = login("OPERATOR", "-MARIGOLD");
  // Status 4 shows the dashed word was checked as a password; if it had been parsed as an unknown
  // option, the status would be 2.
  EXPECT_EQ(dash.status, 4) << dash.err;
  EXPECT_EQ(dash.err, "Invalid Login Sequence\n");
}

TEST_F(CliLogin, EightBitUserLogsInForEveryCommand) {
  // Builds the user file through the core, bypassing the CLI: first a default file, then slot 2 is
  // replaced with a user whose name and password contain an eight-bit byte.
  ProgramState state;
  state.setProgramDirectory(home.path());
  ASSERT_TRUE(WriteDefaultUserFile(state, {}));
  state.UserTable[2] = {PadUserId("PILOT\xc9"), 2, ComputePasswordCode("\xc9T\xc9")};  // "PILOTÉ", "ÉTÉ"
  ASSERT_TRUE(WriteUserFile(state));
  // The CLI receives UTF-8 text, so a login here succeeds only if it is converted to match the
  // eight-bit entry.
  const std::string user = "pilot\xc3\xa9", password = "\xc3\xa9t\xc3\xa9";  // UTF-8 of the same

  EXPECT_EQ(login(user, password).out, "Full User\n");
  // The upload's login passes: it goes on to the port, which does not exist.
  const CliRun upload = RunCli({"--home", home.path().string(), "upload", "--port",
                                (scratch.path() / "no-such-port").string(), "--aircraft", "N900", "--log", "cum",
                                "--user", user, "--password", password},
                               scratch.path());
  // Status 1 with "was not found" shows the upload got past the login and failed at the port; a
  // refused login would have given status 4.
  EXPECT_EQ(upload.status, 1) << upload.err;
  EXPECT_NE(upload.err.find("was not found"), std::string::npos) << upload.err;
}

}  // namespace
}  // namespace tavo::test
