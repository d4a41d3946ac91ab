/*
 * Checks program start-up. PrepareProgramDirectory removes the old trace log and creates AIR_CATA.
 * It also derives the install, catalogue, user-file and download paths, and resets the login and
 * aircraft fields in the shared ProgramState. The tests run it repeatedly and on a directory that
 * does not exist yet. They also cover finishing an interrupted restore, the clock date format and
 * the information box text.
 */
#include "core/shell/startup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tavo {
namespace {

TEST(Startup, PreparesTheProgramDirectory) {
  test::TempDir dir;
  // Plants an old trace log so that its removal can be checked.
  std::ofstream(dir.path() / "gpsim.log") << "old trace";
  ProgramState state;
  // Non-default values show that preparation resets the login level to 0, blanks the aircraft
  // number to eight spaces and replaces the engine type.
  state.LoginLevel = 2;
  state.AircraftNumber = "MD900   ";
  state.EngineType = "TEC";
  PrepareProgramDirectory(state, dir.path());
  EXPECT_FALSE(fs::exists(dir.path() / "gpsim.log"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "AIR_CATA"));
  EXPECT_EQ(state.InstallDir, dir.path());
  EXPECT_EQ(state.AircraftDbRoot, dir.path() / "AIR_CATA");
  EXPECT_EQ(state.UserFilePath, dir.path() / "GP.PSW");
  EXPECT_EQ(state.CumulativeDownloadPath, dir.path() / "cum.dn");
  EXPECT_EQ(state.LoginLevel, 0);
  EXPECT_EQ(state.AircraftNumber, "        ");
  EXPECT_EQ(state.EngineType, "PWC");
  // Run again over an existing AIR_CATA: nothing is reported, nothing breaks.
  PrepareProgramDirectory(state, dir.path());
  EXPECT_TRUE(fs::is_directory(dir.path() / "AIR_CATA"));
  // A program directory that does not exist yet is made.
  PrepareProgramDirectory(state, dir.path() / "new" / "home");
  EXPECT_TRUE(fs::is_directory(dir.path() / "new" / "home" / "AIR_CATA"));
}

TEST(Startup, FinishesARestoreCutShortByACrash) {
  test::TempDir dir;
  const fs::path root = dir.path() / "AIR_CATA";
  // Two leftover staged directories share one base name. After preparation, only the plain base
  // name remains in the catalogue, holding a HUSK subdirectory.
  fs::create_directories(root / "N900MD.tavo-old-Ab12Cd/HUSK");
  fs::create_directories(root / "N900MD.tavo-new-Ef34Gh/HUSK");
  ProgramState state;
  PrepareProgramDirectory(state, dir.path());
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(root)) entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"N900MD"});
  EXPECT_TRUE(fs::is_directory(root / "N900MD/HUSK"));
}

TEST(Startup, ClockDate) {
  std::tm date{};
  // tm_year counts years since 1900, and tm_mon is zero-based.
  date.tm_year = 2024 - 1900;
  date.tm_mon = 0;
  date.tm_mday = 5;
  // The day prints without a leading zero, and the month as a three-letter abbreviation.
  EXPECT_EQ(FormatClockDate(date), "Jan 5 2024");
  date.tm_mon = 11;
  date.tm_mday = 31;
  EXPECT_EQ(FormatClockDate(date), "Dec 31 2024");
}

TEST(Startup, InfoBoxHasFiveLinesAndTheVersion) {
  const std::string text = InfoBoxText();
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // The last piece has no trailing newline, so it is pushed after the loop; five newlines give six
  // pieces.
  lines.push_back(line);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], std::string(kMakerName) + " Part Number");
  // The part number is indented by twelve spaces and followed by one.
  EXPECT_EQ(lines[1], "            " + std::string(kProgramPartNumber) + " ");
  EXPECT_EQ(lines[2], "  ");
  EXPECT_EQ(lines[3], "Category A MD900 with PW207E Engines");
  EXPECT_EQ(lines[4], "          TAVO Ground Data Program");
  EXPECT_EQ(lines[5], "          Version " TAVO_VERSION);
}

}  // namespace
}  // namespace tavo
