#pragma once
// User administration on the user table: add a user, delete a user, reset a password, change
// one's own password. Each operation shows its messages and questions through Dialogs, writes
// the whole user file (crash-safe, owner-only) when it changes something, and says how it
// ended, so the forms and the command line share the same rules, levels and texts.

#include <string>
#include <string_view>
#include <vector>

#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"
#include "core/shell/user_file.h"

namespace tavo {

inline constexpr std::string_view kDuplicateUserMessage = "User ID has already been assigned";
inline constexpr std::string_view kUserAddedMessage = "New User Added Successfully";
inline constexpr std::string_view kUserTableFullMessage =
    "Unable to Create New User!\n\nMay only have a Maximum of 10 Users.\nDelete a current User before\nAttempting again.";
inline constexpr std::string_view kDeleteSelfMessage = "User to be Deleted is\ncurrently Logged On\n\nUnable to Delete";
inline constexpr std::string_view kPasswordSpellingMessage = "Incorrect Spelling of New Password";
inline constexpr std::string_view kUserOrPasswordInvalidMessage = "User ID or Password Invalid";
inline constexpr std::string_view kPasswordChangedMessage = "Password has been Changed Successfully";

// The lowest level that administers users (add, delete, reset).
inline constexpr int kUserAdministratorLevel = 2;

enum class UserAdminStatus {
  Done,        // the file was written
  Cancelled,   // the confirmation was answered with Cancel: nothing written
  NotAllowed,  // the caller's login or level does not allow it: nothing written
  Refused,     // the table refuses it (duplicate, full, unknown user, oneself, wrong entries)
  FileError,   // the user file could not be read or written
};

// The level list of the add form: "Limited User", "Full User", and "Sys Admin" only for a
// level-3 caller.
std::vector<std::string> AddableLevelNames(int callerLevel);

// The level of a level list entry: 3 "Sys Admin", 2 "Full User", 1 for anything else.
std::int16_t LevelOfListEntry(std::string_view entry);

struct ManageableUser {
  std::string id;  // trailing blanks removed
  std::int16_t level;

  bool operator==(const ManageableUser&) const = default;
};

// The users a caller may manage (the delete and reset lists, the command line's list): in slot
// order, the used slots whose level does not exceed the caller's.
std::vector<ManageableUser> ManageableUsers(const UserTableType& table, int callerLevel);

// "&Ok" of the add form: reads the user file again, refuses a duplicate ID (an empty ID
// matches a free slot, so it is refused while one is free), fills the first free slot with
// the ID, the level of `levelEntry` and the reset word's code, and writes the file. Only
// levels 2 and 3 add users, and only a level-3 caller adds a "Sys Admin".
UserAdminStatus AddUser(ProgramState& state, Dialogs& dialogs, const UserFileSecrets& secrets,
                        std::string_view typedId, std::string_view levelEntry);

// "&Ok" of the delete form on `state.UserTable` as it was read when the form opened: refuses
// the logged-in user, asks "User ID  <id>" / "will be Deleted" / "Continue?" (OK/Cancel) and
// on OK writes the table with the user's slots emptied. An entry that is empty or names no
// user changes nothing (Refused, without a message); a user above the caller's level is not
// the caller's to delete (NotAllowed).
UserAdminStatus DeleteUser(ProgramState& state, Dialogs& dialogs, std::string_view chosenEntry);

// "&Ok" of the reset form, like DeleteUser: the user's slots get the reset word's code after
// the question "... will have password Reset". A user may reset their own password.
UserAdminStatus ResetPassword(ProgramState& state, Dialogs& dialogs, const UserFileSecrets& secrets,
                              std::string_view chosenEntry);

// "&Ok" of the change form: only the logged-in user's own password. Refuses another ID
// ("Not currently logged in as"), new entries whose codes differ, and a wrong old password;
// otherwise gives the user's first matching slot the new code and writes the file. A user
// file that cannot be read is replaced by the default file first (a damaged one kept aside).
UserAdminStatus ChangePassword(ProgramState& state, Dialogs& dialogs, const UserFileSecrets& secrets,
                               std::string_view typedId, std::string_view oldPassword, std::string_view newPassword,
                               std::string_view retypedPassword);

// "The reset password will be the word "MARIGOLD"" for the reset word in use.
std::string ResetWordLabel(const UserFileSecrets& secrets);

}  // namespace tavo
