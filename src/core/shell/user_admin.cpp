/*
 * Carries out user administration on `state.UserTable`. Each operation checks the caller first,
 * works on a copy of the table and writes it through WriteChangedTable, which makes the copy the
 * table only when the file was written. Delete and reset share ChangeChosenUser, which applies a
 * change to every slot holding the chosen ID after an OK/Cancel question. Add rereads the file
 * before changing it, and change-password first makes sure a file of the right size exists.
 * Passwords are compared and stored only as codes from ComputePasswordCode.
 */
#include "core/shell/user_admin.h"

#include <algorithm>
#include <utility>

namespace tavo {
namespace {

// Twelve blanks: the ID of a free slot, and what PadUserId makes of an empty entry.
const std::string kBlankId(kUserIdWidth, ' ');

// A password as the 12-character entries hold it.
std::int16_t EntryCode(std::string_view password) {
  // Entries are cut to the password length first, so a 13-character entry codes like its first 12
  // characters.
  return ComputePasswordCode(password.substr(0, std::min(password.size(), kPasswordMaxLength)));
}

std::string WithoutTrailingBlanks(const std::string& id) {
  const auto end = id.find_last_not_of(' ');
  // An all-blank ID gives the empty string.
  return end == std::string::npos ? std::string() : id.substr(0, end + 1);
}

UserAdminStatus FileError(const ProgramState& state, Dialogs& dialogs) {
  dialogs.message(UserFileErrorMessage(state), DialogButtons::Ok, DialogIcon::Critical);
  return UserAdminStatus::FileError;
}

UserAdminStatus NotAllowed(Dialogs& dialogs, const std::string& why) {
  dialogs.message(why, DialogButtons::Ok, DialogIcon::Exclamation);
  return UserAdminStatus::NotAllowed;
}

// Writes `changed` as the user file; the table becomes `changed` only when the file was
// written, so a failure leaves table and file as they were.
bool WriteChangedTable(ProgramState& state, const UserTableType& changed) {
  // The copy goes into the state before writing because WriteUserFile writes `state.UserTable`.
  UserTableType before = std::exchange(state.UserTable, changed);
  if (WriteUserFile(state)) return true;
  state.UserTable = std::move(before);
  return false;
}

bool MayAdminister(const ProgramState& state) { return state.CurrentUserLevel >= kUserAdministratorLevel; }

std::string AdministratorsOnly(std::string_view action) {
  return std::string(action) + " needs the " + UserLevelName(kUserAdministratorLevel) + " level or above";
}

// The common part of delete and reset: `change` is applied to every slot of the chosen user on
// a copy of the table; after OK on `question` the copy is written and becomes the table.
template <class Change>
UserAdminStatus ChangeChosenUser(ProgramState& state, Dialogs& dialogs, std::string_view chosenEntry,
                                 std::string_view action, std::string_view questionLine, Change change) {
  // The level check comes first, so a caller below the administrator level gets NotAllowed even
  // for an empty choice.
  if (!MayAdminister(state)) return NotAllowed(dialogs, AdministratorsOnly(action));
  const std::string id = PadUserId(chosenEntry);
  if (id == kBlankId) return UserAdminStatus::Refused;  // nothing chosen

  UserTableType changed = state.UserTable;
  bool found = false;
  // Every slot with the ID is changed, not only the first. A refusal part-way returns before
  // anything is written, so the table stays as it was.
  for (auto& slot : changed) {
    if (slot.userId != id) continue;
    // The lists hold no user above the caller's level; a typed ID obeys the same rule.
    if (slot.level > state.CurrentUserLevel)
      return NotAllowed(dialogs, WithoutTrailingBlanks(id) + " is a " + UserLevelName(slot.level) + "; a " +
                                     UserLevelName(state.CurrentUserLevel) + " may not change it");
    change(slot);
    found = true;
  }
  if (!found) {
    dialogs.message("User ID  " + WithoutTrailingBlanks(id) + "\nis not in the user list");
    return UserAdminStatus::Refused;
  }
  // The question shows the padded ID, while the title and the messages trim its blanks.
  const std::string question = "User ID  " + id + "\n" + std::string(questionLine) + "\nContinue?";
  const std::string title = std::string(action) + ": " + WithoutTrailingBlanks(id);
  if (dialogs.message(question, DialogButtons::OkCancel, DialogIcon::Question, title) != DialogAnswer::Ok)
    return UserAdminStatus::Cancelled;

  if (!WriteChangedTable(state, changed)) return FileError(state, dialogs);
  return UserAdminStatus::Done;
}

}  // namespace

std::vector<std::string> AddableLevelNames(int callerLevel) {
  std::vector<std::string> names{UserLevelName(1), UserLevelName(2)};
  // Only a caller of exactly level 3 gets the level-3 entry.
  if (callerLevel == 3) names.emplace_back(UserLevelName(3));
  return names;
}

std::int16_t LevelOfListEntry(std::string_view entry) {
  if (entry == UserLevelName(3)) return 3;
  if (entry == UserLevelName(2)) return 2;
  // Any other text falls to level 1, the level-1 name included.
  return 1;
}

std::vector<ManageableUser> ManageableUsers(const UserTableType& table, int callerLevel) {
  std::vector<ManageableUser> users;
  // Free slots are left out by their blank ID; slots at the caller's own level stay in.
  for (const auto& slot : table)
    if (slot.userId != kBlankId && slot.level <= callerLevel)
      users.push_back({WithoutTrailingBlanks(slot.userId), slot.level});
  return users;
}

UserAdminStatus AddUser(ProgramState& state, Dialogs& dialogs, const UserFileSecrets& secrets,
                        std::string_view typedId, std::string_view levelEntry) {
  if (!MayAdminister(state)) return NotAllowed(dialogs, AdministratorsOnly("Adding a user"));
  const std::int16_t level = LevelOfListEntry(levelEntry);
  // A level-3 user needs a level-3 caller; any administrator may add levels 1 and 2.
  if (level == 3 && state.CurrentUserLevel != 3)
    return NotAllowed(dialogs, std::string("Only a ") + UserLevelName(3) + " may add a " + UserLevelName(3));
  // Rereading makes the checks below see the file as it is now, not as the form found it.
  if (!ReadUserFile(state)) return FileError(state, dialogs);

  const std::string id = PadUserId(typedId);
  UserTableType changed = state.UserTable;
  // Duplicates are checked before a free slot is sought. An empty ID pads to the blank ID, so it
  // is refused as a duplicate while any slot is free and reaches the full message only when none
  // is.
  if (std::any_of(changed.begin(), changed.end(), [&](const UserRecord& slot) { return slot.userId == id; })) {
    dialogs.message(kDuplicateUserMessage);
    return UserAdminStatus::Refused;
  }
  auto freeSlot =
      std::find_if(changed.begin(), changed.end(), [](const UserRecord& slot) { return slot.userId == kBlankId; });
  if (freeSlot == changed.end()) {
    dialogs.message(kUserTableFullMessage);
    return UserAdminStatus::Refused;
  }
  *freeSlot = {id, level, ComputePasswordCode(secrets.resetWord)};
  if (!WriteChangedTable(state, changed)) return FileError(state, dialogs);
  dialogs.message(kUserAddedMessage);
  return UserAdminStatus::Done;
}

UserAdminStatus DeleteUser(ProgramState& state, Dialogs& dialogs, std::string_view chosenEntry) {
  // Only administrators reach the self check; others get NotAllowed from ChangeChosenUser.
  if (MayAdminister(state) && PadUserId(chosenEntry) == state.CurrentUserId) {
    dialogs.message(kDeleteSelfMessage);
    return UserAdminStatus::Refused;
  }
  // An emptied slot is a default UserRecord with a blank ID, so it counts as free again.
  return ChangeChosenUser(state, dialogs, chosenEntry, "Deleting a user", "will be Deleted",
                          [](UserRecord& slot) { slot = UserRecord{}; });
}

UserAdminStatus ResetPassword(ProgramState& state, Dialogs& dialogs, const UserFileSecrets& secrets,
                              std::string_view chosenEntry) {
  // Computed once and captured, so each matching slot gets the same code.
  const std::int16_t resetCode = ComputePasswordCode(secrets.resetWord);
  return ChangeChosenUser(state, dialogs, chosenEntry, "Resetting a password", "will have password Reset",
                          [resetCode](UserRecord& slot) { slot.passwordCode = resetCode; });
}

UserAdminStatus ChangePassword(ProgramState& state, Dialogs& dialogs, const UserFileSecrets& secrets,
                               std::string_view typedId, std::string_view oldPassword, std::string_view newPassword,
                               std::string_view retypedPassword) {
  const std::string id = PadUserId(typedId);
  // The typed ID is padded and upper-cased before the comparison, so case and trailing blanks do
  // not matter; the message shows the padded form.
  if (id != state.CurrentUserId) {
    dialogs.message("Unable to change Password\nNot currently logged in as\n" + id);
    return UserAdminStatus::NotAllowed;
  }
  // A missing or damaged file is replaced by the default one, the damaged file kept aside.
  const UserFileCheck check = EnsureUserFile(state, secrets);
  // A default file just written is already in the table, so only a file that passed the size check
  // is read.
  if (check.writeFailed || (!check.replacedByDefault && !ReadUserFile(state))) return FileError(state, dialogs);

  const std::int16_t newCode = EntryCode(newPassword);
  // The two new entries are compared by code, not text: "abc" and "ABC" both give 398 and count as
  // the same spelling.
  if (newCode != EntryCode(retypedPassword)) {
    dialogs.message(kPasswordSpellingMessage);
    return UserAdminStatus::Refused;
  }
  const std::int16_t oldCode = EntryCode(oldPassword);
  UserTableType changed = state.UserTable;
  // When the ID is in several slots, the first one whose code matches the old password is changed.
  auto slot = std::find_if(changed.begin(), changed.end(), [&](const UserRecord& candidate) {
    return candidate.userId == id && candidate.passwordCode == oldCode;
  });
  if (slot == changed.end()) {
    dialogs.message(kUserOrPasswordInvalidMessage);
    return UserAdminStatus::Refused;
  }
  slot->passwordCode = newCode;
  if (!WriteChangedTable(state, changed)) return FileError(state, dialogs);
  dialogs.message(kPasswordChangedMessage);
  return UserAdminStatus::Done;
}

std::string ResetWordLabel(const UserFileSecrets& secrets) {
  return "The reset password will be the word \"" + secrets.resetWord + "\"";
}

}  // namespace tavo
