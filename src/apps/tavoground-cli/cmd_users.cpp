// users: user administration as the password utilities do it, run as the caller given by
// --user and --password, with the same levels, rules and messages.

#include <iomanip>
#include <iostream>
#include <map>
#include <string>

#include "core/shell/user_admin.h"
#include "login_check.h"

namespace tavo::cli {
namespace {

// There is one value per subcommand; List is only the starting value until a parsed subcommand
// sets its own.
enum class UsersAction { List, Add, Delete, Reset, Passwd };

struct UsersOptions {
  Credentials credentials;
  UsersAction action = UsersAction::List;
  // Set by add, delete or reset, and converted to Latin-1 before use.
  std::string userId;  // the user added, deleted or reset
  std::string level;   // limited, full or admin
  std::string newPassword;
};

// The IsMember check on --level keeps .at from meeting an unknown key. The level names come from
// levels 1 to 3.
const std::map<std::string, std::string> kLevelEntries = {
    {"limited", UserLevelName(1)}, {"full", UserLevelName(2)}, {"admin", UserLevelName(3)}};

// What the user entries of the forms let through: at most 12 characters.
CLI::Validator AtMostTwelveCharacters() {
  return CLI::Validator(
      [](std::string& text) {
        // The length is counted after conversion to Latin-1, so "é" counts as one character though
        // it is two bytes in UTF-8.
        return Latin1FromUtf8(text).size() > kUserIdWidth ? std::string("at most 12 characters") : std::string();
      },
      "TEXT(<=12)");
}

void DeclareUsers(CLI::App& command, UsersOptions& options) {
  DeclareCredentials(command, options.credentials, true);
  // The caller's --user and --password may also follow the action.
  command.fallthrough();
  command.require_subcommand(1);

  auto action = [&command, &options](const char* name, UsersAction value, const char* description) {
    CLI::App* sub = command.add_subcommand(name, description);
    // When a subcommand finishes parsing, its callback records which action ran. RunUsers reads
    // only that value, not which subcommand was parsed.
    sub->parse_complete_callback([&options, value] { options.action = value; });
    return sub;
  };
  action("list", UsersAction::List, "lists the user IDs and levels the caller may administer");
  CLI::App* add = action("add", UsersAction::Add, "adds a user whose password is the reset word");
  add->add_option("NEW_ID", options.userId, "the new user ID")->required()->check(AtMostTwelveCharacters());
  add->add_option("--level", options.level, "the new user's level (admin only for a Sys Admin)")
      ->required()
      ->check(CLI::IsMember({"limited", "full", "admin"}))
      ->type_name("LEVEL");
  action("delete", UsersAction::Delete, "deletes a user")->add_option("ID", options.userId, "the user ID")->required();
  action("reset", UsersAction::Reset, "resets a user's password to the reset word")
      ->add_option("ID", options.userId, "the user ID")
      ->required();
  action("passwd", UsersAction::Passwd, "changes the caller's own password")
      ->add_option("--new", options.newPassword, "the new password")
      ->required()
      ->check(AtMostTwelveCharacters())
      ->type_name("NEW_PASSWORD");
}

// NotAllowed becomes kExitRefused. Cancelled, Refused and FileError all become kExitFileError, and
// so does any value outside the switch.
int ExitCodeOf(UserAdminStatus status) {
  switch (status) {
    case UserAdminStatus::Done: return kExitOk;
    case UserAdminStatus::NotAllowed: return kExitRefused;
    case UserAdminStatus::Cancelled:
    case UserAdminStatus::Refused:
    case UserAdminStatus::FileError: return kExitFileError;
  }
  return kExitFileError;
}

int RunUsers(Invocation& invocation, const UsersOptions& options) {
  const UserFileSecrets& secrets = SiteSecrets();
  ProgramState& state = invocation.state;
  Dialogs& dialogs = invocation.dialogs;
  const std::string userId = Latin1FromUtf8(options.userId);

  // Changing one's own password needs a login of any level, not the administrator level.
  if (options.action == UsersAction::Passwd) {
    const LoginCheck login = LogIn(invocation, options.credentials);
    if (login.status != kExitOk) return login.status;
    // The old password is the one just used to log in. The new one is passed twice, as both the
    // new entry and its confirmation.
    const std::string oldPassword = Latin1FromUtf8(*options.credentials.password);
    const std::string newPassword = Latin1FromUtf8(options.newPassword);
    return ExitCodeOf(ChangePassword(state, dialogs, secrets, Latin1FromUtf8(*options.credentials.user), oldPassword,
                                     newPassword, newPassword));
  }

  // Every other action needs the user-administrator level.
  if (const int status = CheckLoginLevel(invocation, options.credentials, kUserAdministratorLevel, "User administration");
      status != kExitOk)
    return status;
  switch (options.action) {
    case UsersAction::List:
      // Each ID padded to the column's width, as the table holds it.
      for (const ManageableUser& user : ManageableUsers(state.UserTable, state.CurrentUserLevel))
        std::cout << std::left << std::setw(static_cast<int>(kUserIdWidth)) << user.id << "  "
                  << UserLevelName(user.level) << "\n";
      return kExitOk;
    case UsersAction::Add:
      return ExitCodeOf(AddUser(state, dialogs, secrets, userId, kLevelEntries.at(options.level)));
    case UsersAction::Delete:
      return ExitCodeOf(DeleteUser(state, dialogs, userId));
    case UsersAction::Reset:
      return ExitCodeOf(ResetPassword(state, dialogs, secrets, userId));
    // Passwd returned above, so the break and the final return are reached only if that earlier
    // branch is changed.
    case UsersAction::Passwd:
      break;
  }
  return kExitOk;
}

const CommandRegistration registration{
    "users", "user administration: list, add, delete, reset a password, change one's own password",
    {kExitOk, kExitUsage, kExitFileError, kExitRefused}, DeclareUsers, RunUsers};

}  // namespace
}  // namespace tavo::cli
