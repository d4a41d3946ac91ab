/*
 * Tests PressLogin against a user file written by the fixture: the default accounts plus three
 * extra slots. The in-memory table is then cleared, so every press must read the file. The tests
 * cover levels and their messages, case and blank handling, the 12-character limit, and the
 * attempt counter that ends the program on the third failure in a row. They also cover replacing a
 * missing or damaged file with the defaults, how the secrets set the default passwords, and the
 * builtInPassword flag.
 */
#include "core/shell/login.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "support/temp_dir.h"

namespace tavo {
namespace {

class Login : public ::testing::Test {
 protected:
  Login() {
    state.setProgramDirectory(dir.path());
    // Slot 2: a limited user; slot 3: a second "PILOT" with another password, never reached
    // when slot 2 matches; slot 4: a Sys Admin with an empty password.
    WriteDefaultUserFile(state, secrets);
    state.UserTable[2] = {PadUserId("PILOT"), 1, ComputePasswordCode("WINGS")};
    state.UserTable[3] = {PadUserId("PILOT"), 3, ComputePasswordCode("WINGS")};
    state.UserTable[4] = {PadUserId("CHIEF"), 3, ComputePasswordCode("")};
    WriteUserFile(state);
    // Clearing the table makes PressLogin load the accounts from the file just written, not from
    // memory.
    state.UserTable = {};
  }

  LoginOutcome press(std::string_view id, std::string_view password) {
    return PressLogin(state, id, password, secrets);
  }

  test::TempDir dir;
  ProgramState state;
  // The first value is the default Sys Admin password. The second, resetWord, is the default
  // OPERATOR password. Both match without regard to case.
  UserFileSecrets secrets{"ROTOR-900", "MARIGOLD"};
};

TEST_F(Login, LevelsAndTheirMessages) {
  struct Row {
    const char* id;
    const char* password;
    int level;
    const char* message;
  };
  const Row rows[] = {
      {"OPERATOR", "MARIGOLD", 2, "Logged in for Full Operator Use"},
      {"operator", "marigold", 2, "Logged in for Full Operator Use"},   // case-insensitive
      {"Operator    ", "MariGold", 2, "Logged in for Full Operator Use"},  // trailing blanks
      {" OPERATOR", "MARIGOLD", 0, "Invalid Login Sequence"},          // leading blanks do not match
      {"KX400R7TZ", "rotor-900", 3, "Logged in for System Administrator Use"},
      {"pilot", "wings", 1, "Logged in for Limited Use"},               // first matching slot wins
      {"CHIEF", "", 3, "Logged in for System Administrator Use"},
      {"OPERATOR", "MARIGOLDX", 0, "Invalid Login Sequence"},
      {"", "", 0, "Invalid Login Sequence"},  // empty slot has code 1, empty password 0
      {"NOBODY", "MARIGOLD", 0, "Invalid Login Sequence"},
  };
  for (const auto& row : rows) {
    // The counter is reset per row, so the failing rows never reach the third-failure limit.
    state.LoginAttempts = 0;
    const auto outcome = press(row.id, row.password);
    EXPECT_EQ(outcome.level, row.level) << row.id << "/" << row.password;
    EXPECT_EQ(outcome.message, row.message) << row.id << "/" << row.password;
    EXPECT_EQ(state.LoginLevel, row.level) << row.id;
    EXPECT_FALSE(outcome.endProgram);
    EXPECT_FALSE(outcome.fileError);
  }
}

TEST_F(Login, SuccessSetsTheCurrentUser) {
  const auto outcome = press("operator", "marigold");
  EXPECT_TRUE(outcome.success());
  // The stored id is padded to twelve characters.
  EXPECT_EQ(state.CurrentUserId, "OPERATOR    ");
  EXPECT_EQ(state.CurrentUserLevel, 2);
  EXPECT_EQ(state.LoginAttempts, 0);
}

TEST_F(Login, FailureLeavesTheCurrentUserLoggedIn) {
  press("KX400R7TZ", "ROTOR-900");
  const auto outcome = press("OPERATOR", "WRONG");
  EXPECT_FALSE(outcome.success());
  // A failed press keeps the earlier user and level but sets LoginLevel to 0.
  EXPECT_EQ(state.CurrentUserId, "KX400R7TZ   ");
  EXPECT_EQ(state.CurrentUserLevel, 3);
  EXPECT_EQ(state.LoginLevel, 0);
}

TEST_F(Login, ThirdFailureInARowEndsTheProgram) {
  EXPECT_FALSE(press("X", "1").endProgram);
  EXPECT_EQ(state.LoginAttempts, 1);
  EXPECT_FALSE(press("X", "2").endProgram);
  const auto third = press("X", "3");
  EXPECT_EQ(third.message, "Invalid Login Sequence");
  EXPECT_TRUE(third.endProgram);
  EXPECT_EQ(state.LoginAttempts, 3);
}

TEST_F(Login, SuccessResetsTheSeries) {
  press("X", "1");
  press("X", "2");
  EXPECT_TRUE(press("OPERATOR", "MARIGOLD").success());
  EXPECT_EQ(state.LoginAttempts, 0);
  EXPECT_FALSE(press("X", "1").endProgram);
  EXPECT_FALSE(press("X", "2").endProgram);
  EXPECT_TRUE(press("X", "3").endProgram);
}

TEST_F(Login, OnlyTwelveCharactersOfEachEntryCount) {
  // The entries let 12 characters through: a longer text is the text the entry would hold.
  EXPECT_FALSE(press("OPERATORxxxxEXTRA", "MARIGOLD").success());
  ProgramState writer;
  writer.setProgramDirectory(dir.path());
  ReadUserFile(writer);
  writer.UserTable[5] = {PadUserId("ABCDEFGHIJKL"), 1, ComputePasswordCode("123456789012")};
  WriteUserFile(writer);
  // Both 15-character entries are cut to twelve and then match slot 5.
  EXPECT_TRUE(press("ABCDEFGHIJKLMNO", "123456789012345").success());
}

TEST_F(Login, FreshFileLetsOperatorInWithTheResetWord) {
  // With no user file, a default file is written and the operator logs in with the reset word.
  fs::remove(state.UserFilePath);
  const auto outcome = press("OPERATOR", "MARIGOLD");
  EXPECT_TRUE(outcome.fileCheck.replacedByDefault);
  EXPECT_FALSE(outcome.fileCheck.keptAside);
  EXPECT_EQ(outcome.level, 2);
}

TEST_F(Login, DamagedFileLeavesOnlyTheDefaultAccounts) {
  {
    std::ofstream out(state.UserFilePath, std::ios::binary | std::ios::app);
    // WriteUserFile writes 160 bytes, so one more byte makes the file damaged.
    out.put('x');  // 161 bytes
  }
  const auto outcome = press("PILOT", "WINGS");
  // PILOT existed only in the damaged file, so it no longer logs in.
  EXPECT_EQ(outcome.level, 0);
  EXPECT_TRUE(outcome.fileCheck.replacedByDefault);
  ASSERT_TRUE(outcome.fileCheck.keptAside);
  EXPECT_EQ(fs::file_size(*outcome.fileCheck.keptAside), 161u);
  EXPECT_EQ(fs::file_size(state.UserFilePath), 160u);
  EXPECT_EQ(press("OPERATOR", "MARIGOLD").level, 2);
  EXPECT_EQ(press("KX400R7TZ", "ROTOR-900").level, 3);
}

TEST_F(Login, ChangedSecretsGiveTheDefaultAccountsOtherPasswords) {
  fs::remove(state.UserFilePath);
  // The default file is built from the secrets at the time it is written, so new secrets give new
  // default passwords.
  secrets = {"Hangar-7", "TULIP"};
  EXPECT_EQ(press("KX400R7TZ", "hangar-7").level, 3);
  EXPECT_EQ(press("OPERATOR", "tulip").level, 2);
  EXPECT_EQ(press("OPERATOR", "MARIGOLD").level, 0);
}

TEST_F(Login, UnwritableUserFileIsReportedAndNotCounted) {
  fs::remove(state.UserFilePath);
  // A directory in place of the file makes writing the user file fail.
  fs::create_directory(state.UserFilePath);  // a directory where the file should be
  const auto outcome = press("OPERATOR", "MARIGOLD");
  EXPECT_TRUE(outcome.fileError);
  EXPECT_FALSE(outcome.success());
  EXPECT_NE(outcome.message.find("user file"), std::string::npos);
  // A file error does not count as a failed attempt.
  EXPECT_EQ(state.LoginAttempts, 0);
}

// The built-in words are told apart from the user's own passwords; the settings set them.
TEST_F(Login, ALoginWithABuiltInPasswordIsToldSo) {
  const std::tuple<const char*, const char*, bool> rows[] = {
      {"OPERATOR", "marigold", true},
      {"KX400R7TZ", "ROTOR-900", true},
      {"PILOT", "WINGS", false},
      {"OPERATOR", "WRONG", false},  // no login at all
  };
  for (const auto& [id, password, builtIn] : rows) EXPECT_EQ(press(id, password).builtInPassword, builtIn) << id;
  // The file still holds MARIGOLD for OPERATOR, so the login succeeds. The word no longer matches
  // resetWord, so it is not flagged as built-in.
  secrets.resetWord = "SPRUCE";
  EXPECT_FALSE(press("OPERATOR", "MARIGOLD").builtInPassword) << "only the words the settings set count";
  EXPECT_EQ(press("OPERATOR", "MARIGOLD").level, 2);
}

// Maps levels 0 to 3 to the texts that PressLogin returns in its message.
TEST(LoginMessages, PerLevel) {
  EXPECT_EQ(LoginMessage(0), "Invalid Login Sequence");
  EXPECT_EQ(LoginMessage(1), "Logged in for Limited Use");
  EXPECT_EQ(LoginMessage(2), "Logged in for Full Operator Use");
  EXPECT_EQ(LoginMessage(3), "Logged in for System Administrator Use");
}

}  // namespace
}  // namespace tavo
