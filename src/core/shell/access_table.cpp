/*
 * Keeps the button access table as static data and answers level questions from it. Every lookup
 * scans the rows in order and matches form and button by exact text, so the first matching row
 * decides. A button without a row counts as always enabled.
 */
#include "core/shell/access_table.h"

namespace tavo {

const std::vector<ButtonAccess>& AccessTable() {
  // Built once on the first call and returned by reference. A lowestLevel of 0, as for Change
  // Password, enables the button at every level.
  static const std::vector<ButtonAccess> table = {
      {kMainMenuForm, "Command1", "&BMS Menus", 1},
      {kMainMenuForm, "Command3", "&HECTM Menus", 1},
      {kHuskMenuForm, "Command3", "&Modify/Create Logs", 2},
      {kHuskMenuForm, "Command5", "&Upload Logs", 2},
      {kHuskMenuForm, "Command8", "&Archive Aircraft Logs", 2},
      {kPasswordUtilitiesForm, "Command1", "&Add New User", 2},
      {kPasswordUtilitiesForm, "Command2", "&Delete User", 2},
      {kPasswordUtilitiesForm, "Command3", "&Reset Password", 2},
      {kPasswordUtilitiesForm, "Command6", "&Change Password", 0},
  };
  return table;
}

int LowestLevelFor(GuardedButton button) {
  for (const auto& row : AccessTable())
    if (row.form == button.form && row.button == button.button) return row.lowestLevel;
  // Returning 0 makes an unlisted button pass any level check of level >= 0.
  return 0;
}

std::vector<ButtonState> ButtonStatesForLevel(int level) {
  std::vector<ButtonState> states;
  // Any level outside 1 to 3, such as 0, yields an empty list, so no button is changed.
  if (level < 1 || level > 3) return states;
  // For example, level 1 enables the two main-menu rows (lowest 1) and Change Password (0) but
  // disables the five level-2 rows; level 2 or 3 enables all nine.
  for (const auto& row : AccessTable()) states.push_back({row.form, row.button, level >= row.lowestLevel});
  return states;
}

std::optional<bool> TableSaysEnabled(std::string_view form, std::string_view button, int level) {
  for (const auto& row : AccessTable())
    if (row.form == form && row.button == button) return level >= row.lowestLevel;
  return std::nullopt;
}

std::vector<ButtonState> ButtonStatesOnLoad(std::string_view form, int currentUserLevel) {
  std::vector<ButtonState> states;
  for (const auto& row : AccessTable()) {
    if (row.form != form) continue;
    bool enabled = currentUserLevel >= row.lowestLevel;
    // The main menu overrides the table here: level 1 meets lowestLevel 1, yet its buttons stay
    // disabled.
    if (form == kMainMenuForm) enabled = currentUserLevel == 2 || currentUserLevel == 3;
    states.push_back({row.form, row.button, enabled});
  }
  return states;
}

}  // namespace tavo
