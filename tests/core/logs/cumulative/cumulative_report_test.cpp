/*
 * Checks the cumulative report, rendered by DescribeCumulativeReport either as text lines into a
 * TextReportSink or as a printed document into a RecordingReportSink. WriteCumulativeText then
 * puts the text either in the aircraft's cum.txt or at the chosen output path. The same edge-case
 * record drives every test, so the file lines, the paper layout and the file writing are all
 * checked against the same values.
 */
#include "core/logs/cumulative/cumulative_report.h"

#include <gtest/gtest.h>

#include "core/logs/common/recorded_report.h"
#include "core/logs/common/text_report_sink.h"
#include "core/logs/cumulative/cumulative_text.h"
#include "core/logs/cumulative/new_cumulative_log.h"
#include "core/shell/program_state.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace tavo {
namespace {

using test::Blanks;
using test::ReadFileText;
using test::SplitLines;

// Starts from a new log so unset texts keep their X markers, then sets edge values: zero and
// negative counts, hundredths of 1 and 999999, a serial of NULs and one padded with NULs.
CumulativeRecord Record() {
  CumulativeRecord r = NewCumulativeRecord();
  r.timeStamp = {3, 12, 25, 14, 5, 0};
  r.aircraftNumber = "N900MD123456";
  r.numberOfFlights = 123;
  r.totalFlightTime = 12345;
  r.lastFlightTime = 0;
  r.chipBurnCount = -4;
  r.engineSerial[0] = "PCE-KA0123  ";
  r.gearBoxSerial[0] = std::string(12, '\0');
  r.impellerSerial[0] = std::string("IMP7\0\0\0\0\0\0\0\0", 12);
  auto& left = r.engines[0];
  left.gearBoxSsoCount = 0;
  left.gearBoxFsoCount = -12;
  left.gearBoxTsoTime = 1;
  left.gearBoxTsnTime = 999999;
  left.oeiExcrunCount = 3;
  left.oeiTotalTime = 125;
  left.impellerCycles = 4567;
  left.impellerHours = 250075;
  return r;
}

// Renders the text-file form and returns it whole, so tests can compare it with a file's contents.
std::string TextOf(const CumulativeRecord& r) {
  TextReportSink sink;
  DescribeCumulativeReport(r, ReportTarget::TextFile, sink);
  return sink.text();
}

// Counts get a sign place (blank when not negative) and a trailing blank, so 123 shows as " 123 "
// and -4 as "-4 ". Hundredths show two decimals (12345 as "123.45") and OEI tenths one (125 as
// "12.5 min"). The aircraft number is cut to eight characters.
TEST(CumulativeText, LinesFollowTheColumnRules) {
  const auto lines = SplitLines(TextOf(Record()));
  ASSERT_EQ(lines.size(), 55u);  // 13 header lines, 2 blanks, 19 per engine, 2 blanks between
  // Every open line ends by the wrap rule, so each line of the report is one line of the file.
  const std::vector<std::pair<int, std::string>> expected = {
      {1, Blanks(34) + "CUMULATIVE DATA"},
      {2, Blanks(34) + "_______________"},
      {3, Blanks(61)},
      {4, Blanks(9) + "PARAMETER" + Blanks(43) + "RANGE OF VALUES"},
      {7, Blanks(9) + "Date" + Blanks(48) + "Dec 25 2003"},
      {8, Blanks(9) + "Time" + Blanks(48) + "14:05:00"},
      {9, Blanks(9) + "Aircraft No." + Blanks(40) + "N900MD12"},
      {10, Blanks(9) + "Number of Flights" + Blanks(35) + " 123 "},
      {11, Blanks(9) + "Total Flight Time" + Blanks(35) + "123.45"},
      {12, Blanks(9) + "Last Flight Time" + Blanks(36) + "0.00"},
      {13, Blanks(9) + "Xmsn Chip Burn Cnts" + Blanks(33) + "-4 "},
      {14, Blanks(61)},
      {16, Blanks(9) + "Engine Left: Serial No.  PCE-KA0123  "},
      {17, Blanks(9) + "___________  __________  "},
      {19, Blanks(9) + "Gear Box Module:" + Blanks(36)},
      {20, Blanks(9) + "Serial No." + Blanks(10) + "Accum SSO" + Blanks(6) + "Accum FSO" + Blanks(6) +
               "Accum TSO" + Blanks(6) + "Accum TSN"},
      // A serial of NULs is a single blank; counts 0 and -12; hundredths 1 and 999999.
      {21, Blanks(9) + " " + Blanks(19) + " 0 " + Blanks(12) + "-12 " + Blanks(11) + "0.01" + Blanks(11) +
               "9999.99"},
      {27, Blanks(9) + "2.5 OEI Excruns    " + Blanks(1) + " 3 "},
      {28, Blanks(9) + "Total Time 2.5 OEI " + " 12.5 min"},
      {29, Blanks(61)},
      {30, Blanks(29) + "Serial No." + Blanks(5) + "Total Cycles" + Blanks(3) + "Total Hours"},
      {31, Blanks(44) + "Accum'd" + Blanks(8) + "Accum'd"},
      {32, Blanks(9) + "Impeller,Centrfgl" + Blanks(3) + "IMP7" + Blanks(11) + " 4567 " + Blanks(9) +
               "2500.75"},
      {33, Blanks(9) + "Disk Comp Turb" + Blanks(6) + "XXXXXXXXXXXX" + Blanks(3) + " 0 " + Blanks(12) + "0.00"},
      {35, Blanks(61)},
      {37, Blanks(9) + "Engine Right: Serial No.  XXXXXXXXXXXX"},
      {38, Blanks(9) + "____________  __________  "},
      {55, Blanks(9) + "Disk Power Turb" + Blanks(5) + "XXXXXXXXXXXX" + Blanks(3) + " 0 " + Blanks(12) + "0.00"},
  };
  // Only the listed lines are checked; their numbers count from 1.
  for (const auto& [number, text] : expected) EXPECT_EQ(lines[number - 1], text) << "line " << number;
}

// The printer form is one document in a 10-point font with 30-twip margins, on one page and
// without underscore lines. Headings are bold, and the part-table columns sit at 10, 30, 55 and
// 75.
TEST(CumulativePrint, PaperDiffersFromTheFile) {
  RecordingReportSink sink;
  DescribeCumulativeReport(Record(), ReportTarget::Printer, sink);
  ASSERT_EQ(sink.documents.size(), 1u);
  const RecordedDocument& doc = sink.documents[0];
  EXPECT_EQ(doc.start.fontSize, 10);
  EXPECT_EQ(doc.start.leftTwips, 30);
  EXPECT_EQ(doc.start.topTwips, 30);
  EXPECT_TRUE(doc.ended);
  ASSERT_EQ(doc.pages.size(), 1u);
  const auto& lines = doc.pages[0];
  EXPECT_EQ(lines.size(), 51u);  // the file's 55 lines less four underscore lines

  std::vector<std::string> bold;
  for (const auto& line : lines) {
    for (const auto& item : line.items) EXPECT_EQ(item.text.find("__"), std::string::npos) << item.text;
    if (line.bold) bold.push_back(line.items[0].text);
    if (line.items.size() == 4 && line.items[0].column == 10) {  // the part tables
      EXPECT_EQ(line.items[1].column, 30);
      EXPECT_EQ(line.items[2].column, 55);
      EXPECT_EQ(line.items[3].column, 75);
    }
  }
  EXPECT_EQ(bold, (std::vector<std::string>{"CUMULATIVE DATA", "", "PARAMETER", "Engine Left: Serial No.  PCE-KA0123  ",
                                            "Engine Right: Serial No.  XXXXXXXXXXXX"}));
  EXPECT_TRUE(lines[1].open);  // the bold blank line under the title
  EXPECT_EQ(lines.back().items[0].text, "Disk Power Turb");
}

// Each test gets a temporary aircraft folder with its Husk/cum folder made, where the standard
// text file is written.
class CumulativeTextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    state.AircraftDir = dir.path() / "N900MD";
    std::filesystem::create_directories(state.AircraftDir / "Husk" / "cum");
  }
  test::TempDir dir;
  ProgramState state;
  const CumulativeRecord record = Record();
};

// The third argument chooses a new file over appending and the fourth the standard cum.txt: two
// new writes leave one copy, then an append adds a second.
TEST_F(CumulativeTextFile, StandardFileStartsNewOrAppends) {
  const auto file = state.AircraftDir / "Husk" / "cum" / "cum.txt";
  const std::string once = TextOf(record);
  ASSERT_TRUE(WriteCumulativeText(state, record, true, true));
  ASSERT_TRUE(WriteCumulativeText(state, record, true, true));
  EXPECT_EQ(ReadFileText(file), once);
  ASSERT_TRUE(WriteCumulativeText(state, record, false, true));
  EXPECT_EQ(ReadFileText(file), once + once);
}

// Without the standard file the text goes to TextOutputPath, and cum.txt is not created.
TEST_F(CumulativeTextFile, OtherwiseWritesTheTextOutputPath) {
  state.TextOutputPath = dir.path() / "out.txt";
  ASSERT_TRUE(WriteCumulativeText(state, record, false, false));
  EXPECT_EQ(ReadFileText(state.TextOutputPath), TextOf(record));
  EXPECT_FALSE(std::filesystem::exists(state.AircraftDir / "Husk" / "cum" / "cum.txt"));
}

// A missing parent folder, an empty output path and an absent aircraft folder each give ok false;
// the last also carries a message.
TEST_F(CumulativeTextFile, FailureToWriteIsReported) {
  state.TextOutputPath = dir.path() / "missing" / "out.txt";
  EXPECT_FALSE(WriteCumulativeText(state, record, true, false).ok);
  state.TextOutputPath.clear();
  EXPECT_FALSE(WriteCumulativeText(state, record, true, false).ok);
  state.AircraftDir = dir.path() / "no-such-aircraft";
  const LoadResult result = WriteCumulativeText(state, record, true, true);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.message.empty());
}

}  // namespace
}  // namespace tavo
