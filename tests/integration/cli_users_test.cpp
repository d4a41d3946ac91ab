// tavoground-cli users: user administration from the command line, with the forms' rules,
// levels and messages, and exit status 4 for a refused login or level, 3 for a refused change.

#include <gtest/gtest.h>

#include "core/shell/login.h"
#include "sim_process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

class CliUsers : public ::testing::Test {
 protected:
  // `--home` and "users" go before the given arguments and the caller's login goes after them, so
  // the command is followed by its own arguments.
  CliRun users(const std::string& caller, const std::string& password, std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home.path().string(), "users"});
    args.insert(args.end(), {"--user", caller, "--password", password});
    return RunCli(args, scratch.path());
  }
  // Returns the login's stdout: the level name on success and an empty string when the login is
  // refused, as the tests below show.
  std::string levelOf(const std::string& user, const std::string& password) {
    return RunCli({"--home", home.path().string(), "login", "--user", user, "--password", password}, scratch.path()).out;
  }

  TempDir home;
  // `scratch` is declared before `config`, so its path exists when the environment variable is set
  // from it.
  TempDir scratch;
  // Built-in settings only: the user's own settings stay out of the test.
  ScopedEnv config{"XDG_CONFIG_HOME", (scratch.path() / "config").string()};
};

// The rows run in order and build on each other: pilot and mech are added early, pilot changes its
// password and is reset, and mech deletes pilot last.
TEST_F(CliUsers, AdministrationWithLevelRefusalsAndExitCodes) {
  struct Row {
    const char* caller;
    const char* password;
    std::vector<std::string> args;
    int status;
    const char* err;  // the message on stderr, when it matters
  };
  // User IDs and passwords are matched without regard to case, so "operator"/"marigold" logs in as
  // OPERATOR and "Mech" clashes with mech. New users log in with MARIGOLD. A full user may not add
  // an admin, touch the admin, or delete itself; a limited user may not add anyone.
  const Row rows[] = {
      {"KX400R7TZ", "ROTOR-900", {"add", "pilot", "--level", "limited"}, 0, "New User Added Successfully\n"},
      {"operator", "marigold", {"add", "mech", "--level", "full"}, 0, nullptr},
      {"OPERATOR", "MARIGOLD", {"add", "boss", "--level", "admin"}, 4, nullptr},
      {"PILOT", "MARIGOLD", {"add", "crew", "--level", "limited"}, 4, nullptr},
      {"OPERATOR", "WRONG", {"add", "crew", "--level", "limited"}, 4, "Invalid Login Sequence\n"},
      {"OPERATOR", "MARIGOLD", {"add", "Mech", "--level", "full"}, 3, "User ID has already been assigned\n"},
      {"OPERATOR", "MARIGOLD", {"delete", "operator"}, 3,
       "User to be Deleted is / currently Logged On /  / Unable to Delete\n"},
      {"OPERATOR", "MARIGOLD", {"delete", "KX400R7TZ"}, 4, nullptr},
      {"OPERATOR", "MARIGOLD", {"delete", "nobody"}, 3, nullptr},
      {"PILOT", "MARIGOLD", {"passwd", "--new", "wings"}, 0, nullptr},
      {"OPERATOR", "MARIGOLD", {"reset", "pilot"}, 0, nullptr},
      {"OPERATOR", "MARIGOLD", {"reset", "KX400R7TZ"}, 4, nullptr},
      {"MECH", "MARIGOLD", {"delete", "pilot"}, 0, nullptr},
  };
  for (const auto& row : rows) {
    const CliRun run = users(row.caller, row.password, row.args);
    EXPECT_EQ(run.status, row.status) << row.caller << " " << row.args[0] << " " << row.args[1] << ": " << run.err;
    // Only rows with a message check stderr, and then only that it contains the message.
    if (row.err) {
      EXPECT_NE(run.err.find(row.err), std::string::npos) << run.err;
    }
  }
  EXPECT_EQ(levelOf("mech", "marigold"), "Full User\n");
  EXPECT_EQ(levelOf("pilot", "marigold"), "");  // deleted at the end
  EXPECT_EQ(levelOf("boss", "marigold"), "");
  // The built-in admin keeps its level through every row.
  EXPECT_EQ(levelOf("KX400R7TZ", "ROTOR-900"), "Sys Admin\n");
}

TEST_F(CliUsers, ListShowsLevelsButNeverCodes) {
  ASSERT_EQ(users("KX400R7TZ", "ROTOR-900", {"add", "chief", "--level", "admin"}).status, 0);
  ASSERT_EQ(users("KX400R7TZ", "ROTOR-900", {"add", "pilot", "--level", "limited"}).status, 0);
  // A full user's list leaves out both admins. Names are padded to 14 columns: OPERATOR's 8
  // letters are followed by 6 spaces.
  const CliRun full = users("OPERATOR", "MARIGOLD", {"list"});
  EXPECT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(full.out, "OPERATOR      Full User\nPILOT         Limited User\n");
  const CliRun admin = users("CHIEF", "MARIGOLD", {"list"});
  // An admin sees every user, in the order of this listing.
  EXPECT_EQ(admin.out,
            "KX400R7TZ     Sys Admin\nOPERATOR      Full User\nCHIEF         Sys Admin\nPILOT         Limited User\n");
  EXPECT_EQ(users("PILOT", "MARIGOLD", {"list"}).status, 4);
}

TEST_F(CliUsers, PasswdChangesTheCallersOwnPassword) {
  const CliRun run = users("operator", "marigold", {"passwd", "--new", "hangar7"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The reset word is a built-in password: the login is warned, and this change is the cure.
  EXPECT_EQ(run.err, std::string("Warning: ") + std::string(kBuiltInPasswordWarning) +
                         " Change it with \"tavoground-cli users passwd\".\nPassword has been Changed Successfully\n");
  // The new password works, matched without regard to case, and the old one is refused.
  EXPECT_EQ(levelOf("OPERATOR", "HANGAR7"), "Full User\n");
  EXPECT_EQ(levelOf("OPERATOR", "MARIGOLD"), "");
}

TEST_F(CliUsers, UsageErrors) {
  // In order: a name longer than allowed, a level that does not exist, a missing level, passwd
  // without `--new`, and an unknown command.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"add", "ABCDEFGHIJKLM", "--level", "full"},  // 13 characters
           {"add", "crew", "--level", "pilot"},
           {"add", "crew"},
           {"passwd"},
           {"rename", "x"},
       }) {
    const CliRun run = users("OPERATOR", "MARIGOLD", args);
    EXPECT_EQ(run.status, 2) << args[0] << ": " << run.err;
  }
  // Without `--user` and `--password`, "users list" is a usage error, not a refused login.
  EXPECT_EQ(RunCli({"--home", home.path().string(), "users", "list"}, scratch.path()).status, 2);
}

}  // namespace
}  // namespace tavo::test
