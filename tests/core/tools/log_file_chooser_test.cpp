/*
 * Tests how a log type maps to a chooser row: its filter, the directory the chooser starts in
 * under the aircraft directory, and which exact file names it accepts. The filter lists files
 * without regard to case, including recovered files from interrupted downloads, while acceptance
 * is stricter. The fixture drives OpenChosenLogFile through a scripted dialog and a display
 * callback. These tests check the messages it shows and whether it reports success, which closes
 * the chooser.
 */
#include "core/tools/log_file_chooser.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

using test::ScriptedDialogs;
using test::TempDir;

TEST(LogFileChooser, RowsGiveFilterDirectoryAndExactNames) {
  struct Case {
    int type;
    std::string filter, dir, accepted, refused;
  };
  // Type 10 uses the trend filter and directory. The data row's directory is spelled "Husk/Data"
  // while every other row is upper case.
  const Case cases[] = {
      {0, "data.*", "Husk/Data", "data.bak", "data.up"},
      {1, "xcd.*", "HUSK/XCD", "xcd.dn", "XCD.DN"},
      {2, "fault.*", "HUSK/FAULT", "fault.dn", "fault.txt"},
      {3, "trend.*", "HUSK/TREND", "trend.bak", "trend.up"},
      {4, "cum.*", "HUSK/CUM", "cum.up", "Cum.dn"},
      {5, "setup.*", "HUSK/SETUP", "setup.up", "setup.txt"},
      {10, "trend.*", "HUSK/TREND", "trend.dn", "trend.up"},
  };
  ProgramState state;
  // The trailing spaces are dropped: the expected start directory is "/db/N900MD" joined with the
  // row's directory.
  state.AircraftDir = "/db/N900MD  ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const ChooserRow* row = FindChooserRow(c.type);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->filter, c.filter);
    EXPECT_EQ(ChooserStartDirectory(state, *row), std::filesystem::path("/db/N900MD") / c.dir);
    EXPECT_TRUE(IsAcceptedLogFileName(*row, c.accepted));
    EXPECT_FALSE(IsAcceptedLogFileName(*row, c.refused));
  }
  // Type 6 has no row. With no aircraft directory, there is no start directory.
  EXPECT_EQ(FindChooserRow(6), nullptr);
  state.AircraftDir.clear();
  EXPECT_FALSE(ChooserStartDirectory(state, *FindChooserRow(0)));
}

TEST(LogFileChooser, FilterListsTheTypesFilesWithoutRegardToCase) {
  EXPECT_TRUE(MatchesChooserFilter("data.*", "data.dn"));
  EXPECT_TRUE(MatchesChooserFilter("data.*", "DATA.BAK"));
  EXPECT_TRUE(MatchesChooserFilter("cum.*", "cum.txt"));
  EXPECT_FALSE(MatchesChooserFilter("data.*", "xcd.dn"));
  // The files kept from unfinished downloads are listed and opened with their type.
  EXPECT_TRUE(MatchesChooserFilter("data.*", "data-20261212-1530.recovered.dn"));
  EXPECT_TRUE(IsAcceptedLogFileName(*FindChooserRow(3), "trend-20261212-1530-2.recovered.dn"));
  EXPECT_FALSE(MatchesChooserFilter("data.*", "xcd-20261212-1530.recovered.dn"));
  // A recovered name must still end in an accepted extension.
  EXPECT_FALSE(IsAcceptedLogFileName(*FindChooserRow(0), "data-.recovered.txt"));
  // The type name must be followed by a dot, so neither a bare "data" nor "cumulative.dn" matches.
  EXPECT_FALSE(MatchesChooserFilter("data.*", "data"));
  EXPECT_FALSE(MatchesChooserFilter("cum.*", "cumulative.dn"));
}

// Of the rows checked, only the setup row adds '*.up' to the message. The HECTM row gives the same
// text as the data row.
TEST(LogFileChooser, ExtensionMessageNamesUploadFilesOnlyForCumulativeAndSetup) {
  EXPECT_EQ(WrongExtensionMessage(*FindChooserRow(0)),
            "The Selected File must have an extension\nof '*.dn' or '*.bak'");
  EXPECT_EQ(WrongExtensionMessage(*FindChooserRow(kHectmLogType)),
            "The Selected File must have an extension\nof '*.dn' or '*.bak'");
  EXPECT_EQ(WrongExtensionMessage(*FindChooserRow(5)),
            "The Selected File must have an extension\nof '*.dn' or '*.bak' or '*.up'");
}

// choose sets the log type and the chooser's selection, and creates the file with two bytes unless
// create is false. ok passes a display callback that records the row's log type and returns
// displayResult.
class OpenChosenLogFileTest : public ::testing::Test {
 protected:
  void choose(int type, const std::string& name, bool create = true) {
    state.SelectedLogType = static_cast<std::int16_t>(type);
    state.Chooser = {dir.path(), name};
    if (create) std::ofstream(dir.path() / name) << "xx";
  }
  bool ok() {
    return OpenChosenLogFile(state, dialogs, [this](const ChooserRow& row) {
      displayed.push_back(row.logType);
      return displayResult;
    });
  }
  TempDir dir;
  ProgramState state;
  ScriptedDialogs dialogs;
  std::vector<int> displayed;
  LoadResult displayResult = LoadResult::success();
};

TEST_F(OpenChosenLogFileTest, AcceptedNameIsDisplayedAndClosesTheChooser) {
  choose(4, "cum.up");
  EXPECT_TRUE(ok());
  EXPECT_EQ(displayed, std::vector<int>{4});
  EXPECT_TRUE(dialogs.messages.empty());
  // A successful open sets LogFileNumber to 1.
  EXPECT_EQ(state.LogFileNumber, 1);
}

// The filter would list "Data.dn", but acceptance is case-exact, so it is refused with a critical
// message.
TEST_F(OpenChosenLogFileTest, NameDifferingInCaseIsRefusedWithTheExtensionMessage) {
  choose(0, "Data.dn");
  EXPECT_FALSE(ok());
  EXPECT_TRUE(displayed.empty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, WrongExtensionMessage(*FindChooserRow(0)));
  EXPECT_EQ(dialogs.messages[0].icon, DialogIcon::Critical);
}

TEST_F(OpenChosenLogFileTest, UploadFileOfATrendLogIsRefused) {
  choose(3, "trend.up");
  EXPECT_FALSE(ok());
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{WrongExtensionMessage(*FindChooserRow(3))});
}

// An empty name and a name whose file is absent both produce the same message.
TEST_F(OpenChosenLogFileTest, NoFileOrAMissingFileIsNoFileSelected) {
  choose(0, "", false);
  EXPECT_FALSE(ok());
  choose(0, "data.dn", false);
  EXPECT_FALSE(ok());
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"No File was selected", "No File was selected"}));
  EXPECT_TRUE(displayed.empty());
}

// The loader's own message is shown as it is, and the call returns false.
TEST_F(OpenChosenLogFileTest, LoaderFailureShowsItsMessageAndKeepsTheChooserOpen) {
  choose(2, "fault.dn");
  displayResult = LoadResult::failure("Log file is too short");
  EXPECT_FALSE(ok());
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Log file is too short"});
}

// A type with no row reports success, displaying nothing and showing no message.
TEST_F(OpenChosenLogFileTest, TypeWithoutARowClosesWithoutDisplaying) {
  choose(7, "data.dn");
  EXPECT_TRUE(ok());
  EXPECT_TRUE(displayed.empty());
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace tavo
