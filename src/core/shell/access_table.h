#pragma once
// Which level-dependent buttons each user level may use (the access table), as data:
// the forms are named by their objectName ("Main_Menu", "frmForm2", "PasswordFrm") and the
// buttons by theirs. Every button not listed here is always enabled.

#include <optional>
#include <string_view>
#include <vector>

namespace tavo {

inline constexpr std::string_view kMainMenuForm = "Main_Menu";
inline constexpr std::string_view kHuskMenuForm = "frmForm2";
inline constexpr std::string_view kPasswordUtilitiesForm = "PasswordFrm";

struct ButtonAccess {
  std::string_view form;    // objectName of the form
  std::string_view button;  // objectName of the button
  std::string_view caption;
  int lowestLevel;          // enabled from this level up; 0 = always
};

// The rows of the access table, one per button.
const std::vector<ButtonAccess>& AccessTable();

// The buttons whose jobs the command line also does: one rule for both.
struct GuardedButton {
  std::string_view form;
  std::string_view button;
};
inline constexpr GuardedButton kModifyLogsButton{kHuskMenuForm, "Command3"};  // new-log
inline constexpr GuardedButton kUploadLogsButton{kHuskMenuForm, "Command5"};  // upload
inline constexpr GuardedButton kArchiveButton{kHuskMenuForm, "Command8"};     // archive, restore, text files

// The lowest user level that may use `button` by the table; 0 for a button the table does
// not list (always enabled).
int LowestLevelFor(GuardedButton button);

struct ButtonState {
  std::string_view form;
  std::string_view button;
  bool enabled;
};

// What ApplyUserLevel sets for `level`: every row of the table, enabled or not. Empty for a
// level other than 1, 2 or 3, which changes nothing.
std::vector<ButtonState> ButtonStatesForLevel(int level);

// The state of one button at `level` by the table (0 counts as nobody logged in); nothing
// when the table does not list it (then it is always enabled).
std::optional<bool> TableSaysEnabled(std::string_view form, std::string_view button, int level);

// The states a form sets when it loads, for the current user level. The main menu's load
// differs from the table: it enables "&BMS Menus" and "&HECTM Menus" only for levels 2 and 3.
std::vector<ButtonState> ButtonStatesOnLoad(std::string_view form, int currentUserLevel);

}  // namespace tavo
