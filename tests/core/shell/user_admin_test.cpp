/*
 * Exercises the user administration actions (add, delete, reset password and change password)
 * against a real user file in a temporary program directory. Scripted dialogs answer the
 * confirmations and record every message. Each test logs a caller in through PressLogin, which
 * sets the caller's level in the shared ProgramState. It then runs an action and checks the
 * returned status and the messages. Finally it checks either that the file bytes are unchanged or
 * what a fresh login, reading the file from a separate state, now sees.
 */
#include "core/shell/user_admin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/shell/login.h"
#include "support/file_bytes.h"
#include "support/file_faults.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// A user file with the two default accounts, a Limited User "PILOT" (slot 2) and a Sys Admin
// "CHIEF" (slot 3); slots 4 to 9 are free.
class UserAdmin : public ::testing::Test {
 protected:
  // Every test starts from a freshly written file.
  UserAdmin() { writeUserFile(); }

  void writeUserFile() {
    // Resets the whole state so that a row cannot inherit an earlier row's login or table.
    state = ProgramState{};
    state.setProgramDirectory(dir.path());
    // The default file fills slots 0 and 1; slots 2 and 3 are then set and the table is written
    // again.
    WriteDefaultUserFile(state, secrets);
    state.UserTable[2] = {PadUserId("PILOT"), 1, ComputePasswordCode("WINGS")};
    state.UserTable[3] = {PadUserId("CHIEF"), 3, ComputePasswordCode("BOSS")};
    WriteUserFile(state);
  }

  void logIn(std::string_view id, std::string_view password) {
    // An ASSERT here returns only from the helper, so the calling test goes on after a failed
    // login; the streamed id names the failing account.
    ASSERT_TRUE(PressLogin(state, id, password, secrets).success()) << id;
  }
  int levelOfLogin(std::string_view id, std::string_view password) {
    // A separate state means the level comes from the file on disk, not from the fixture's table
    // in memory.
    ProgramState other;
    other.setProgramDirectory(dir.path());
    return PressLogin(other, id, password, secrets).level;
  }
  std::string fileBytes() const { return test::ReadFileText(state.UserFilePath); }

  test::TempDir dir;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  // The factory password comes first and the reset word second; OPERATOR's default code is the
  // reset word's code, so it logs in with "MARIGOLD".
  UserFileSecrets secrets{"ROTOR-900", "MARIGOLD"};
};

TEST_F(UserAdmin, LevelListsFollowTheCallersLevel) {
  // A Full User (level 2) may add up to Full User; a Sys Admin (level 3) may add any level.
  EXPECT_EQ(AddableLevelNames(2), (std::vector<std::string>{"Limited User", "Full User"}));
  EXPECT_EQ(AddableLevelNames(3), (std::vector<std::string>{"Limited User", "Full User", "Sys Admin"}));
  ReadUserFile(state);
  // A level-2 caller does not see the level-3 accounts KX400R7TZ and CHIEF; free slots appear in
  // neither list.
  EXPECT_EQ(ManageableUsers(state.UserTable, 2), (std::vector<ManageableUser>{{"OPERATOR", 2}, {"PILOT", 1}}));
  EXPECT_EQ(ManageableUsers(state.UserTable, 3),
            (std::vector<ManageableUser>{{"KX400R7TZ", 3}, {"OPERATOR", 2}, {"PILOT", 1}, {"CHIEF", 3}}));
  EXPECT_EQ(LevelOfListEntry("Sys Admin"), 3);
  EXPECT_EQ(LevelOfListEntry("Full User"), 2);
  // An empty entry maps to level 1, the Limited User.
  EXPECT_EQ(LevelOfListEntry(""), 1);
}

TEST_F(UserAdmin, AddUser) {
  struct Row {
    const char* caller;
    const char* password;
    const char* id;
    const char* levelEntry;
    UserAdminStatus status;
    const char* message;  // shown, or nullptr for a refusal by level
    int addedLevel;       // level the new user logs in with, 0 when nothing is added
  };
  // A level-2 caller may add levels 1 and 2 but not 3, and a level-1 caller may add nobody. IDs
  // compare ignoring case, so "pilot" clashes with PILOT.
  const Row rows[] = {
      {"OPERATOR", "MARIGOLD", "mech", "Full User", UserAdminStatus::Done, "New User Added Successfully", 2},
      {"OPERATOR", "MARIGOLD", "helper", "", UserAdminStatus::Done, "New User Added Successfully", 1},
      {"CHIEF", "BOSS", "deputy", "Sys Admin", UserAdminStatus::Done, "New User Added Successfully", 3},
      {"OPERATOR", "MARIGOLD", "boss2", "Sys Admin", UserAdminStatus::NotAllowed, nullptr, 0},
      {"PILOT", "WINGS", "crew", "Limited User", UserAdminStatus::NotAllowed, nullptr, 0},
      {"OPERATOR", "MARIGOLD", "pilot", "Full User", UserAdminStatus::Refused, "User ID has already been assigned", 0},
      // Free slots hold a blank ID, so an empty ID counts as assigned while one is free.
      {"OPERATOR", "MARIGOLD", "", "Full User", UserAdminStatus::Refused, "User ID has already been assigned", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.caller) + " adds '" + row.id + "'");
    writeUserFile();
    // Rewriting the file and logging in again for each row keeps rows independent of earlier
    // additions.
    logIn(row.caller, row.password);
    dialogs.messages.clear();
    const std::string before = fileBytes();
    EXPECT_EQ(AddUser(state, dialogs, secrets, row.id, row.levelEntry), row.status);
    // Every outcome, including a refusal by level, shows exactly one message; the text of a
    // refusal by level is not checked.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    if (row.message) {
      EXPECT_EQ(dialogs.messages[0].text, row.message);
    }
    if (row.addedLevel) {
      // The new user logs in with the reset word.
      EXPECT_EQ(levelOfLogin(row.id, "marigold"), row.addedLevel);
    } else {
      // When nothing is added, the file must be byte-for-byte as before.
      EXPECT_EQ(fileBytes(), before);
    }
  }
}

TEST_F(UserAdmin, AddUserToAFullTable) {
  logIn("CHIEF", "BOSS");
  // Filling slots 4 to 9 leaves no free slot among the ten.
  for (int slot = 4; slot < 10; ++slot) state.UserTable[slot] = {PadUserId("U" + std::to_string(slot)), 1, 5};
  ASSERT_TRUE(WriteUserFile(state));
  const std::string before = fileBytes();
  // With the table full, an empty ID gets the full-table message rather than the already-assigned
  // one.
  for (const char* id : {"NEWCOMER", ""}) {
    dialogs.messages.clear();
    EXPECT_EQ(AddUser(state, dialogs, secrets, id, "Full User"), UserAdminStatus::Refused);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Unable to Create New User!\n\nMay only have a Maximum of 10 "
                                                        "Users.\nDelete a current User before\nAttempting again."});
  }
  EXPECT_EQ(fileBytes(), before);
}

TEST_F(UserAdmin, DeleteAsksAndWritesOnlyOnOk) {
  logIn("OPERATOR", "MARIGOLD");
  ReadUserFile(state);
  const std::string before = fileBytes();

  // On Cancel, the confirmation is shown but neither the file nor any login changes.
  dialogs.answerNext(DialogAnswer::Cancel);
  EXPECT_EQ(DeleteUser(state, dialogs, "PILOT"), UserAdminStatus::Cancelled);
  // The prompt carries the twelve-character padded ID.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"User ID  PILOT       \nwill be Deleted\nContinue?"});
  EXPECT_EQ(dialogs.messages[0].buttons, DialogButtons::OkCancel);
  EXPECT_EQ(dialogs.messages[0].icon, DialogIcon::Question);
  EXPECT_EQ(fileBytes(), before);
  // PILOT still logs in at level 1 after the cancel.
  EXPECT_EQ(levelOfLogin("PILOT", "WINGS"), 1);

  dialogs.answerNext(DialogAnswer::Ok);
  EXPECT_EQ(DeleteUser(state, dialogs, "PILOT"), UserAdminStatus::Done);
  EXPECT_EQ(levelOfLogin("PILOT", "WINGS"), 0);
  // Slot 2 starts at byte 32 (16 bytes a slot). A deleted slot holds the free-slot pattern: twelve
  // blanks, then level 0 and code 1 as little-endian 16-bit values.
  EXPECT_EQ(fileBytes().substr(32, 16), std::string(12, ' ') + std::string("\0\0\1\0", 4));
  // The table in memory is updated as well, so PILOT leaves the manageable list.
  EXPECT_EQ(ManageableUsers(state.UserTable, 2), (std::vector<ManageableUser>{{"OPERATOR", 2}}));
}

TEST_F(UserAdmin, DeleteRefusals) {
  struct Row {
    const char* caller;
    const char* password;
    const char* target;
    UserAdminStatus status;
    const char* message;  // nullptr: no message; "" any message
  };
  // The caller's own ID, in any case, is refused as logged on. A level-2 caller cannot delete a
  // Sys Admin, and a level-1 caller cannot delete anyone. An unknown ID is named without padding.
  // An empty ID is refused with no message at all.
  const Row rows[] = {
      {"OPERATOR", "MARIGOLD", "operator", UserAdminStatus::Refused,
       "User to be Deleted is\ncurrently Logged On\n\nUnable to Delete"},
      {"OPERATOR", "MARIGOLD", "CHIEF", UserAdminStatus::NotAllowed, ""},
      {"PILOT", "WINGS", "OPERATOR", UserAdminStatus::NotAllowed, ""},
      {"OPERATOR", "MARIGOLD", "NOBODY", UserAdminStatus::Refused, "User ID  NOBODY\nis not in the user list"},
      {"OPERATOR", "MARIGOLD", "", UserAdminStatus::Refused, nullptr},
  };
  const std::string before = fileBytes();
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.caller) + " deletes '" + row.target + "'");
    logIn(row.caller, row.password);
    ReadUserFile(state);
    dialogs.messages.clear();
    // A queued OK means any refusal that failed to happen would turn into a deletion and change
    // the file.
    dialogs.answerNext(DialogAnswer::Ok);  // would confirm, were it asked
    EXPECT_EQ(DeleteUser(state, dialogs, row.target), row.status);
    if (!row.message) {
      EXPECT_TRUE(dialogs.messages.empty());
    } else {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      // A refusal is a plain message, never the OK/Cancel confirmation.
      EXPECT_NE(dialogs.messages[0].buttons, DialogButtons::OkCancel);
      if (*row.message) {
        EXPECT_EQ(dialogs.messages[0].text, row.message);
      }
    }
    EXPECT_EQ(fileBytes(), before);
    // Replacing the dialogs drops the unused queued answer so that it cannot carry into the next
    // row.
    dialogs = test::ScriptedDialogs{};
  }
}

TEST_F(UserAdmin, ResetGivesTheResetWordAndCancelKeepsTheFile) {
  logIn("OPERATOR", "MARIGOLD");
  ReadUserFile(state);
  const std::string before = fileBytes();
  dialogs.answerNext(DialogAnswer::Cancel);
  // Cancel leaves the file unchanged.
  EXPECT_EQ(ResetPassword(state, dialogs, secrets, "PILOT"), UserAdminStatus::Cancelled);
  EXPECT_EQ(fileBytes(), before);

  dialogs.answerNext(DialogAnswer::Ok);
  EXPECT_EQ(ResetPassword(state, dialogs, secrets, "PILOT"), UserAdminStatus::Done);
  EXPECT_EQ(dialogs.texts().back(), "User ID  PILOT       \nwill have password Reset\nContinue?");
  // After the reset the old password fails, and the reset word works in lower case.
  EXPECT_EQ(levelOfLogin("PILOT", "WINGS"), 0);
  EXPECT_EQ(levelOfLogin("PILOT", "marigold"), 1);
  // A Full User cannot reset a Sys Admin; the reset word is the one set.
  EXPECT_EQ(ResetPassword(state, dialogs, secrets, "CHIEF"), UserAdminStatus::NotAllowed);
  // CHIEF's password is untouched by the refused reset.
  EXPECT_EQ(levelOfLogin("CHIEF", "BOSS"), 3);
  dialogs.answerNext(DialogAnswer::Ok);
  // The reset word comes from the secrets passed in this call. The lower-case target still finds
  // OPERATOR, whom the logged-in OPERATOR may reset.
  EXPECT_EQ(ResetPassword(state, dialogs, {"ROTOR-900", "TULIP"}, "operator"), UserAdminStatus::Done);
  EXPECT_EQ(levelOfLogin("OPERATOR", "TULIP"), 2);
  // The label quotes the reset word from the given secrets.
  EXPECT_EQ(ResetWordLabel(secrets), "The reset password will be the word \"MARIGOLD\"");
}

TEST_F(UserAdmin, ChangePassword) {
  struct Row {
    const char* id;
    const char* oldPassword;
    const char* newPassword;
    const char* retyped;
    UserAdminStatus status;
    const char* message;
  };
  // Only the logged-in user's password may be changed, and the refusal names the padded ID. The
  // retyped password must match, and the old password is checked against the stored code.
  const Row rows[] = {
      {"OPERATOR", "MARIGOLD", "ROTORS", "ROTORS", UserAdminStatus::Done, "Password has been Changed Successfully"},
      {"PILOT", "WINGS", "ROTORS", "ROTORS", UserAdminStatus::NotAllowed,
       "Unable to change Password\nNot currently logged in as\nPILOT       "},
      {"OPERATOR", "MARIGOLD", "ROTORS", "ROTOR", UserAdminStatus::Refused, "Incorrect Spelling of New Password"},
      {"OPERATOR", "WRONG", "ROTORS", "ROTORS", UserAdminStatus::Refused, "User ID or Password Invalid"},
      // Codes are compared, not texts: "AB" and "CA" share a code.
      {"operator", "marigold", "AB", "CA", UserAdminStatus::Done, "Password has been Changed Successfully"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.id) + " -> " + row.newPassword + "/" + row.retyped);
    writeUserFile();
    logIn("OPERATOR", "MARIGOLD");
    const std::string before = fileBytes();
    dialogs.messages.clear();
    EXPECT_EQ(ChangePassword(state, dialogs, secrets, row.id, row.oldPassword, row.newPassword, row.retyped),
              row.status);
    // Every row shows exactly one message.
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{row.message});
    if (row.status == UserAdminStatus::Done) {
      // After a change, the new password gives OPERATOR's level 2 and the old one fails; in the
      // last row, "AB" is what logs in.
      EXPECT_EQ(levelOfLogin("OPERATOR", row.newPassword), 2);
      EXPECT_EQ(levelOfLogin("OPERATOR", "MARIGOLD"), 0);
    } else {
      // A refused change leaves the file byte-for-byte as before.
      EXPECT_EQ(fileBytes(), before);
    }
  }
}

TEST_F(UserAdmin, AFailedWriteGivesTheFileErrorAndKeepsTheTable) {
  logIn("OPERATOR", "MARIGOLD");
  ReadUserFile(state);
  // Snapshot of the encoded table, to show that a failed write leaves memory unchanged as well as
  // disk.
  const auto table = EncodeUserTable(state.UserTable);
  const std::string before = fileBytes();
  const std::pair<const char*, std::function<UserAdminStatus()>> changes[] = {
      {"add", [&] { return AddUser(state, dialogs, secrets, "MECH", "Full User"); }},
      {"delete", [&] { return DeleteUser(state, dialogs, "PILOT"); }},
      {"reset", [&] { return ResetPassword(state, dialogs, secrets, "PILOT"); }},
      {"change", [&] { return ChangePassword(state, dialogs, secrets, "OPERATOR", "MARIGOLD", "ROTORS", "ROTORS"); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    dialogs = test::ScriptedDialogs{};
    dialogs.answerNext(DialogAnswer::Ok);  // delete and reset ask first
    // The immediately invoked lambda keeps the zero free-space limit alive only while the action
    // runs, so the checks below can read the file.
    const UserAdminStatus status = [&] {
      test::FreeSpaceLimit fullDisk(0);
      return change();
    }();
    // Each of the four actions reports FileError when its write cannot complete.
    EXPECT_EQ(status, UserAdminStatus::FileError);
    ASSERT_FALSE(dialogs.messages.empty());
    // The message gives the full user file path on its own line, with the critical icon.
    EXPECT_EQ(dialogs.messages.back().text, "Cannot read or write the user file\n" + (dir.path() / "GP.PSW").string());
    EXPECT_EQ(dialogs.messages.back().icon, DialogIcon::Critical);
    EXPECT_EQ(EncodeUserTable(state.UserTable), table);
    EXPECT_EQ(fileBytes(), before);
  }
}

TEST_F(UserAdmin, ChangePasswordOnADamagedFileStartsFromTheDefaultFile) {
  logIn("PILOT", "WINGS");
  // Truncating to five bytes gives the file a length the format refuses.
  std::ofstream(state.UserFilePath, std::ios::binary | std::ios::trunc) << "short";
  // PILOT is gone from the default file: the change is refused, the damaged file kept aside.
  EXPECT_EQ(ChangePassword(state, dialogs, secrets, "PILOT", "WINGS", "X", "X"), UserAdminStatus::Refused);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"User ID or Password Invalid"});
  // The file now holds the default table's 160 bytes, so OPERATOR again logs in with the reset
  // word.
  EXPECT_EQ(fs::file_size(state.UserFilePath), 160u);
  EXPECT_EQ(levelOfLogin("OPERATOR", "MARIGOLD"), 2);
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    kept += entry.path().filename().string().starts_with("GP.PSW.damaged-");
  EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace tavo
