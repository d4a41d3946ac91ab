/*
 * Checks the button access table. TableSaysEnabled answers for a form, button and user level from
 * 0 to 3, and gives no value for a button the table doesn't list. ButtonStatesForLevel gives every
 * row's state for levels 1 to 3, in table order. ButtonStatesOnLoad gives the rows of one form as
 * it loads. kTable restates the expected rows in the same order.
 */
#include "core/shell/access_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavo {
namespace {

struct Expected {
  std::string_view form;
  std::string_view button;
  // This is indexed by user level, 0 to 3.
  bool atLevel[4];
};

const Expected kTable[] = {
    {"Main_Menu", "Command1", {false, true, true, true}},
    {"Main_Menu", "Command3", {false, true, true, true}},
    {"frmForm2", "Command3", {false, false, true, true}},
    {"frmForm2", "Command5", {false, false, true, true}},
    {"frmForm2", "Command8", {false, false, true, true}},
    {"PasswordFrm", "Command1", {false, false, true, true}},
    {"PasswordFrm", "Command2", {false, false, true, true}},
    {"PasswordFrm", "Command3", {false, false, true, true}},
    {"PasswordFrm", "Command6", {true, true, true, true}},
};

TEST(AccessTable, EnabledButtonsPerLevel) {
  for (int level = 0; level <= 3; ++level)
    for (const auto& row : kTable)
      EXPECT_EQ(TableSaysEnabled(row.form, row.button, level), row.atLevel[level])
          << row.form << "." << row.button << " level " << level;
  // Buttons the table does not name are always enabled.
  EXPECT_FALSE(TableSaysEnabled("Main_Menu", "Command2", 0).has_value());
  EXPECT_FALSE(TableSaysEnabled("frmForm2", "Command1", 0).has_value());
  EXPECT_FALSE(TableSaysEnabled("PasswordFrm", "Command4", 0).has_value());
}

TEST(AccessTable, ApplyUserLevelSetsEveryRowForLevelsOneToThree) {
  for (int level = 1; level <= 3; ++level) {
    const auto states = ButtonStatesForLevel(level);
    ASSERT_EQ(states.size(), std::size(kTable));
    for (std::size_t i = 0; i < states.size(); ++i) {
      EXPECT_EQ(states[i].form, kTable[i].form);
      EXPECT_EQ(states[i].button, kTable[i].button);
      EXPECT_EQ(states[i].enabled, kTable[i].atLevel[level]) << level << " " << states[i].button;
    }
  }
}

TEST(AccessTable, OtherLevelsChangeNothing) {
  // Level 0 and out-of-range levels return an empty list, so applying them changes no button.
  for (int level : {-1, 0, 4, 100}) EXPECT_TRUE(ButtonStatesForLevel(level).empty()) << level;
}

TEST(AccessTable, MainMenuLoadEnablesItsButtonsOnlyForLevelsTwoAndThree) {
  for (int level = 0; level <= 3; ++level) {
    // Main_Menu is checked apart from the table because at level 1 its buttons stay disabled on
    // load, although the table enables them.
    const auto states = ButtonStatesOnLoad("Main_Menu", level);
    ASSERT_EQ(states.size(), 2u);
    for (const auto& s : states) EXPECT_EQ(s.enabled, level >= 2) << level;
  }
}

TEST(AccessTable, HuskMenuAndPasswordUtilitiesLoadFollowTheTable) {
  for (int level = 0; level <= 3; ++level) {
    for (auto form : {"frmForm2", "PasswordFrm"}) {
      std::vector<const Expected*> rows;
      for (const auto& row : kTable)
        if (row.form == form) rows.push_back(&row);
      const auto states = ButtonStatesOnLoad(form, level);
      ASSERT_EQ(states.size(), rows.size()) << form;
      for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].button, rows[i]->button) << form;
        EXPECT_EQ(states[i].enabled, rows[i]->atLevel[level]) << form << " " << states[i].button << " " << level;
      }
    }
  }
}

}  // namespace
}  // namespace tavo
