/*
 * Checks aircraft selection. The typed number is cut to eight characters, upper-cased and padded
 * with blanks. ConfirmAircraftSelection checks it against the names listed in the database root
 * and sets number, name, engine type and directory in ProgramState. It then creates the missing
 * aircraft, BMS and HUSK log directories and reports them in creation order. The fixture points a
 * ProgramState at a temporary program directory and creates an empty database root. confirm lists
 * the root afresh before each call.
 */
#include "core/shell/aircraft_selection.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tavo {
namespace {

class AircraftSelection : public ::testing::Test {
 protected:
  AircraftSelection() {
    state.setProgramDirectory(dir.path());
    fs::create_directory(state.AircraftDbRoot);
  }

  AircraftSelectionResult confirm(std::string_view number, std::string_view engine = "PWC") {
    return ConfirmAircraftSelection(state, number, engine, ListAircraftDatabase(state.AircraftDbRoot));
  }

  std::vector<fs::path> under(std::string_view aircraft, std::initializer_list<const char*> names) {
    std::vector<fs::path> out;
    // An empty name stands for the aircraft directory itself.
    for (const char* n : names) out.push_back(n[0] ? state.AircraftDbRoot / aircraft / n : state.AircraftDbRoot / aircraft);
    return out;
  }

  test::TempDir dir;
  ProgramState state;
};

TEST(AircraftNumbers, CutToEightAndUpperCase) {
  // CutAircraftNumberText only cuts and keeps the case. PadAircraftNumber also upper-cases and
  // pads with blanks, so an empty number becomes eight blanks.
  EXPECT_EQ(CutAircraftNumberText("N900MDABC"), "N900MDAB");
  EXPECT_EQ(CutAircraftNumberText("abc"), "abc");
  EXPECT_EQ(PadAircraftNumber("n900md"), "N900MD  ");
  EXPECT_EQ(PadAircraftNumber("n900mdabcd"), "N900MDAB");
  EXPECT_EQ(PadAircraftNumber(""), "        ");
  // A UTF-8 sequence is never split by the cut.
  EXPECT_EQ(CutAircraftNumberText("ABCDEFG\xc3\xa9"), "ABCDEFG");
}

TEST_F(AircraftSelection, NewAircraftCreatesItsDirectoriesInOrder) {
  // A new number gets its directory, then BMS, then HUSK with its six log directories. The engine
  // type is upper-cased too, and the name drops the padding.
  const auto result = confirm("n900md", "tec");
  ASSERT_EQ(result.status, AircraftSelectionStatus::Selected);
  EXPECT_FALSE(result.known);
  EXPECT_EQ(state.AircraftNumber, "N900MD  ");
  EXPECT_EQ(state.AircraftName, "N900MD");
  EXPECT_EQ(state.EngineType, "TEC");
  EXPECT_EQ(state.AircraftDir, state.AircraftDbRoot / "N900MD");
  EXPECT_EQ(result.createdDirectories,
            under("N900MD", {"", "BMS", "HUSK", "HUSK/cum", "HUSK/setup", "HUSK/fault", "HUSK/trend", "HUSK/data", "HUSK/xcd"}));
  for (const auto& p : result.createdDirectories) EXPECT_TRUE(fs::is_directory(p)) << p;
}

TEST_F(AircraftSelection, KnownAircraftWithoutHuskGetsHuskButNotBms) {
  // A listed aircraft gets only its missing HUSK tree. BMS is created only for a new aircraft.
  fs::create_directory(state.AircraftDbRoot / "MD902");
  const auto result = confirm("MD902");
  EXPECT_TRUE(result.known);
  EXPECT_EQ(result.createdDirectories,
            under("MD902", {"HUSK", "HUSK/cum", "HUSK/setup", "HUSK/fault", "HUSK/trend", "HUSK/data", "HUSK/xcd"}));
  EXPECT_FALSE(fs::exists(state.AircraftDbRoot / "MD902" / "BMS"));
}

// A selection cut short left only some directories: the next confirmation completes them.
TEST_F(AircraftSelection, KnownAircraftGetsEveryMissingLogDirectory) {
  // The existing husk/cum is kept, and the rest are created under the same lower-case husk. A
  // second confirmation finds nothing left to create.
  fs::create_directories(state.AircraftDbRoot / "MD902" / "husk" / "cum");
  const auto result = confirm("md902");
  EXPECT_TRUE(result.known);
  EXPECT_EQ(result.createdDirectories,
            under("MD902", {"husk/setup", "husk/fault", "husk/trend", "husk/data", "husk/xcd"}));
  EXPECT_FALSE(fs::exists(state.AircraftDbRoot / "MD902" / "BMS"));
  EXPECT_TRUE(confirm("md902").createdDirectories.empty());
}

TEST_F(AircraftSelection, ListedNameInOtherCaseIsTreatedAsNewAndExistingDirectoriesAreSkipped) {
  fs::create_directories(state.AircraftDbRoot / "md903" / "HUSK");
  // The listed md903 differs in case from MD903, so the aircraft counts as new and gets BMS. Its
  // directory still keeps the spelling on disk, and the existing HUSK is skipped.
  const auto result = confirm("MD903");
  EXPECT_FALSE(result.known);
  EXPECT_EQ(state.AircraftDir, state.AircraftDbRoot / "md903");  // the spelling on disk
  EXPECT_EQ(result.createdDirectories,
            under("md903", {"BMS", "HUSK/cum", "HUSK/setup", "HUSK/fault", "HUSK/trend", "HUSK/data", "HUSK/xcd"}));
}

TEST_F(AircraftSelection, InnerBlankCutsTheNameButNotTheDirectory) {
  // The blank ends AircraftName at "AB", while the directory uses the whole number "AB CD".
  const auto result = confirm("ab cd");
  ASSERT_EQ(result.status, AircraftSelectionStatus::Selected);
  EXPECT_EQ(state.AircraftNumber, "AB CD   ");
  EXPECT_EQ(state.AircraftName, "AB");
  EXPECT_EQ(state.AircraftDir, state.AircraftDbRoot / "AB CD");
  EXPECT_TRUE(fs::is_directory(state.AircraftDbRoot / "AB CD" / "BMS"));
}

TEST_F(AircraftSelection, NineCharactersAreCutAsTheBoxCutsThem) {
  // The nine letters keep their first eight in the number, the name and the directory.
  confirm("abcdefghi");
  EXPECT_EQ(state.AircraftNumber, "ABCDEFGH");
  EXPECT_EQ(state.AircraftName, "ABCDEFGH");
  EXPECT_TRUE(fs::is_directory(state.AircraftDbRoot / "ABCDEFGH" / "HUSK" / "xcd"));
}

TEST_F(AircraftSelection, PlainFileInTheRootIsListedAsAnAircraft) {
  // Every root entry counts, files included, and the list is sorted without regard to case: A2,
  // b1, NOTES.
  std::ofstream(state.AircraftDbRoot / "NOTES").put('x');
  fs::create_directory(state.AircraftDbRoot / "b1");
  fs::create_directory(state.AircraftDbRoot / "A2");
  EXPECT_EQ(ListAircraftDatabase(state.AircraftDbRoot), (std::vector<std::string>{"A2", "b1", "NOTES"}));
  const auto result = confirm("NOTES");
  EXPECT_TRUE(result.known);
  EXPECT_TRUE(result.createdDirectories.empty());  // creating below a file fails, silently
}

TEST_F(AircraftSelection, BlankNumberIsRefusedWithItsMessage) {
  state.AircraftDir = state.AircraftDbRoot / "PREVIOUS";
  // Empty and all-blank numbers are refused the same way.
  for (const char* blank : {"", "   ", "        "}) {
    const auto result = confirm(blank, "TEC");
    EXPECT_EQ(result.status, AircraftSelectionStatus::BlankNumber);
    EXPECT_EQ(result.message, "An Aircraft Number MUST\nbe Selected");
    EXPECT_TRUE(result.createdDirectories.empty());
  }
  // Number, name and engine type were set; AircraftDir did not change.
  EXPECT_EQ(state.AircraftNumber, "        ");
  EXPECT_EQ(state.EngineType, "TEC");
  EXPECT_EQ(state.AircraftDir, state.AircraftDbRoot / "PREVIOUS");
  // Nothing was created in the root.
  EXPECT_TRUE(fs::is_empty(state.AircraftDbRoot));
}

TEST_F(AircraftSelection, NumbersThatCannotNameADirectoryAreRefusedAndCreateNothing) {
  confirm("MD900");
  const ProgramState before = state;
  // Path separators, dot names, a drive-style colon and control characters are refused before
  // anything changes, and the MD900 selection stays in place.
  for (const char* bad : {"../x", "..", ".", "a/b", "a\\b", "C:", "AB\tC", "A\x01", " .. "}) {
    const auto result = confirm(bad);
    EXPECT_EQ(result.status, AircraftSelectionStatus::Refused) << bad;
    EXPECT_NE(result.message.find("cannot be used"), std::string::npos) << bad;
    EXPECT_TRUE(result.createdDirectories.empty()) << bad;
    EXPECT_EQ(state.AircraftNumber, before.AircraftNumber) << bad;
    EXPECT_EQ(state.AircraftDir, before.AircraftDir) << bad;
  }
  std::vector<std::string> entries = ListAircraftDatabase(state.AircraftDbRoot);
  EXPECT_EQ(entries, std::vector<std::string>{"MD900"});
  // No x appeared in the program directory.
  EXPECT_FALSE(fs::exists(dir.path() / "x"));
  // Control characters are not shown as they are.
  EXPECT_EQ(UnsafeAircraftNumberMessage("A\x01").find('\x01'), std::string::npos);
}

TEST_F(AircraftSelection, SelectAircraftListsTheRootItself) {
  fs::create_directories(state.AircraftDbRoot / "MD900" / "HUSK");
  // SelectAircraft does its own listing of the root and uses the default engine PWC. With HUSK
  // already present, the six created are HUSK's log directories.
  const auto result = SelectAircraft(state, "md900");
  EXPECT_TRUE(result.known);
  EXPECT_EQ(result.createdDirectories.size(), 6u);
  EXPECT_EQ(state.EngineType, "PWC");
}

}  // namespace
}  // namespace tavo
