/*
 * Checks the setup report that DescribeSetupReport builds from a SetupRecord and sends to a sink.
 * A TextReportSink turns it into text lines for a file, and a RecordingReportSink keeps the
 * printer document with its pages, lines, columns and bold flags. WriteSetupText writes the text
 * either to setup.txt in the aircraft's Setup directory or to the text output path. TextOf and Row
 * rebuild the expected lines, which SplitLines and Blanks help compare line by line.
 */
#include "core/logs/setup/setup_report.h"

#include <gtest/gtest.h>

#include "core/logs/common/recorded_report.h"
#include "core/logs/common/text_report_sink.h"
#include "core/logs/setup/new_setup_log.h"
#include "core/logs/setup/setup_text.h"
#include "core/shell/program_state.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace tavo {
namespace {

using test::Blanks;
using test::SplitLines;

// A caption at column 15 and a value at column 60.
std::string Row(const std::string& caption, const std::string& value) {
  // The caption starts at column 15 after 14 blanks and is padded to 45 characters, so the value
  // starts at column 60. For example, "Aircraft No." (12 characters) gets 33 blanks.
  return Blanks(14) + caption + Blanks(45 - static_cast<int>(caption.size())) + value;
}

std::string TextOf(const SetupRecord& r) {
  TextReportSink sink;
  DescribeSetupReport(r, ReportTarget::TextFile, sink);
  return sink.text();
}

TEST(SetupText, NewLogLines) {
  const auto lines = SplitLines(TextOf(NewSetupRecord()));
  ASSERT_EQ(lines.size(), 94u);  // 21 heading lines, 2 x 28 constants, 17 between and after
  // Values use fixed decimals by kind: K2 takes two places, K8 and SCQGI take four, and the A to Q
  // constants take eight. Codes are framed by single blanks.
  const std::vector<std::pair<int, std::string>> expected = {
      {1, Blanks(34) + "SETUP DATA"},
      {3, Blanks(61)},
      {4, Blanks(14) + "PARAMETER" + Blanks(36) + "RANGE OF VALUES"},
      {7, Blanks(9) + "Aircraft" + Blanks(42)},
      {8, Blanks(9) + "________" + Blanks(42)},
      {9, Blanks(59)},
      {10, Row("Engine Installation", "PWC")},
      {11, Row("IPS Installation", " 1 ")},
      {15, Row("Aft Fuel Probe Calibration Code", " 0 ")},
      {16, Row("Hook Weight Calibration Code", " 6667 ")},
      {17, Row("Aircraft No.", "XXXXXXXX")},
      {19, Blanks(9) + "Engine Left:" + Blanks(38)},
      {20, Blanks(9) + "____________" + Blanks(38)},
      {22, Row("Max Ng Norm (K2)", "91.10")},
      {23, Row("Ng Cor Factor (K3)", "0.0")},
      {26, Row("Ng Gain Flt Cor (K8)", "-0.0100")},
      {29, Row("SCQGI", "0.0000")},
      {31, Row("ALT EGT CONST (A1)", "1150.00000000")},
      {34, Row("ALT EGT CONST (A4)", "-0.00229670")},
      {38, Row("ALT EGT CONST (B4)", "-0.00000706")},
      {49, Row("ALT QIND CONST (Q3)", "0.00000000")},
      {50, Blanks(59)},
      {52, Blanks(9) + "Engine Right:" + Blanks(37)},
      {53, Blanks(9) + "_____________" + Blanks(37)},
      {55, Row("Max Ng Norm (K2)", "91.10")},
      {82, Row("ALT QIND CONST (Q3)", "0.00000000")},
      {85, Row("Top Level Software Part Number", "XXXXXXXXXXXX")},
      {90, Row("BMSBM Software Part Number", "XXXXXXXXXXXX")},
      {92, Row("Setup Data ID", "XXXXXXXX")},
      {93, Row("Setup Data Config Change Time", "2:59:59")},
      {94, Row("Setup Data Config Change Date", "Aug 31 1995")},
  };
  // The table's line numbers are 1-based, hence number - 1.
  for (const auto& [number, text] : expected) EXPECT_EQ(lines[number - 1], text) << "line " << number;
}

TEST(SetupText, TextFieldsEndAtTheirFirstNul) {
  SetupRecord r = NewSetupRecord();
  // Each text field ends at its first NUL. The aircraft number keeps its eight-character blank
  // padding ("N9" plus six blanks), an all-NUL part number shows as one blank, and the setup ID
  // shows unpadded.
  r.aircraftNumber = std::string("N9\0XXXXXXXXX", 12);
  r.topLevelSoftwarePartNumber = std::string(12, '\0');
  r.setupId = "SU12\0\0\0\0";
  r.setupId.resize(8);
  const auto lines = SplitLines(TextOf(r));
  EXPECT_EQ(lines[16], Row("Aircraft No.", "N9      "));
  EXPECT_EQ(lines[84], Row("Top Level Software Part Number", " "));
  EXPECT_EQ(lines[91], Row("Setup Data ID", "SU12"));
}

TEST(SetupPrint, TwoPagesWithTheRightEngineOnPageTwo) {
  SetupRecord r = NewSetupRecord();
  // This marks the right engine, so finding "88.50" on page 2 shows its constants moved there.
  r.engines[1].k2 = 88.5f;
  RecordingReportSink sink;
  DescribeSetupReport(r, ReportTarget::Printer, sink);
  ASSERT_EQ(sink.documents.size(), 1u);
  const RecordedDocument& doc = sink.documents[0];
  EXPECT_EQ(doc.start.fontSize, 10);
  EXPECT_EQ(doc.start.leftTwips, 1);
  EXPECT_EQ(doc.start.topTwips, 1);
  EXPECT_TRUE(doc.ended);
  ASSERT_EQ(doc.pages.size(), 2u);

  const auto& page1 = doc.pages[0];
  std::vector<std::string> bold;
  for (const auto& page : doc.pages)
    for (const auto& line : page) {
      // The printer output never carries the text file's underscore lines.
      for (const auto& item : line.items) EXPECT_EQ(item.text.find("__"), std::string::npos) << item.text;
      if (line.bold) bold.push_back(line.items[0].text);
    }
  // Title, blank, heading, blank, "Aircraft" on page 1; the repeated heading on page 2.
  EXPECT_EQ(bold, (std::vector<std::string>{"SETUP DATA", "", "PARAMETER", "", "Aircraft", "PARAMETER"}));
  EXPECT_EQ(page1.size(), 45u);  // the file's first 49 lines less four underscore lines
  // Page 1 ends with the left engine's last constant.
  EXPECT_EQ(page1.back().items[0].text, "ALT QIND CONST (Q3)");

  const auto& page2 = doc.pages[1];
  ASSERT_GE(page2.size(), 5u);
  // Page 2 repeats the heading. First comes an open blank line with items at columns 10 and 62,
  // then PARAMETER with its range at column 60, then two open lines at column 15, and then "Engine
  // Right:", which is not bold.
  EXPECT_TRUE(page2[0].open);
  EXPECT_EQ(page2[0].items[0].column, 10);
  EXPECT_EQ(page2[0].items[1].column, 62);
  EXPECT_EQ(page2[1].items[0].text, "PARAMETER");
  EXPECT_EQ(page2[1].items[1].column, 60);
  EXPECT_TRUE(page2[2].open && page2[3].open);
  EXPECT_EQ(page2[2].items[0].column, 15);
  EXPECT_EQ(page2[4].items[0].text, "Engine Right:");
  EXPECT_FALSE(page2[4].bold);
  // Entry 6 of page 2 is the right engine's K2 line, carrying the marked value.
  EXPECT_EQ(page2[6].items[1].text, "88.50");
  EXPECT_EQ(page2.back().items[0].text, "Setup Data Config Change Date");
}

TEST(SetupTextFile, StandardFileStartsNewOrAppends) {
  test::TempDir dir;
  ProgramState state;
  state.AircraftDir = dir.path();
  std::filesystem::create_directories(dir.path() / "husk" / "Setup");
  const SetupRecord r = NewSetupRecord();
  const std::string once = TextOf(r);
  auto contents = [&] { return test::ReadFileText(dir.path() / "husk" / "Setup" / "setup.txt"); };
  // With the third argument true, the file is started anew, so writing twice leaves one copy. With
  // it false, a second copy is appended.
  ASSERT_TRUE(WriteSetupText(state, r, true, true));
  ASSERT_TRUE(WriteSetupText(state, r, true, true));
  EXPECT_EQ(contents(), once);
  ASSERT_TRUE(WriteSetupText(state, r, false, true));
  EXPECT_EQ(contents(), once + once);

  state.TextOutputPath = dir.path() / "nowhere" / "setup.txt";
  // With the fourth argument false, the write goes to TextOutputPath. Here that path lies in a
  // missing directory, so the write fails.
  EXPECT_FALSE(WriteSetupText(state, r, true, false).ok);
}

}  // namespace
}  // namespace tavo
