// The flight log text writers and the all-logs text run on real files.

#include <gtest/gtest.h>

#include <fstream>

#include "core/logs/flight/all_log_texts.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/flight_text_files.h"
#include "core/logs/samples/sample_logs.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

using test::ReadFileText;

// Advancing by one from each match counts overlapping matches too.
std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// One current record of each of the six log types, bound into CurrentLogRecords. The all-logs run
// leaves its last loaded logs there.
class FlightTextFiles : public ::testing::Test {
 protected:
  test::TempDir dir;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  DataLogRecord data;
  ExceedanceRecord xcd;
  FaultRecord fault;
  TrendRecord trend;
  CumulativeRecord cumulative;
  SetupRecord setup;
  CurrentLogRecords current{data, xcd, fault, trend, cumulative, setup};
};

// The lowercase husk/xcd directory is found for the single-log write. Two calls with these flags
// leave one block, so the file is started afresh. With TextOutputPath, a true then false third
// argument appends, giving two blocks.
TEST_F(FlightTextFiles, SingleLogGoesToTheAircraftsOwnFileFoundIgnoringCase) {
  state.AircraftDir = dir.path() / "N900";
  fs::create_directories(state.AircraftDir / "husk" / "xcd");
  state.ExceedanceLogNumber = 3;
  ASSERT_TRUE(WriteExceedanceText(state, dialogs, xcd, true, true));
  ASSERT_TRUE(WriteExceedanceText(state, dialogs, xcd, true, true));
  const std::string text = ReadFileText(state.AircraftDir / "husk" / "xcd" / "xcd.txt");
  EXPECT_EQ(Count(text, "EXCEEDANCE DATA"), 1u);  // started afresh
  EXPECT_NE(text.find(test::At({{10, "Exceedance Log Number"}, {50, " 3 "}})), std::string::npos);
  EXPECT_EQ(dialogs.busyDepth, 0);

  state.TextOutputPath = dir.path() / "out.txt";
  ASSERT_TRUE(WriteFaultText(state, dialogs, fault, true, false));
  ASSERT_TRUE(WriteFaultText(state, dialogs, fault, false, false));
  EXPECT_EQ(Count(ReadFileText(state.TextOutputPath), "FAULT DATA"), 2u);  // appended

  // With no aircraft directory, writing to the aircraft's own file fails.
  state.AircraftDir.clear();
  EXPECT_FALSE(WriteTrendText(state, dialogs, trend, true, true));
}

// The counts become 3 data, 4 exceedance, 5 fault and 6 trend logs, as the block counts below
// show. The older data.txt must be replaced, which the rfind at position 0 checks.
TEST_F(FlightTextFiles, AllLogTextsOfAFullAircraft) {
  const auto logs = GenerateSampleLogs(5, {3, 4, 5, 6});
  const fs::path aircraft = dir.path() / "N900", out = dir.path() / "out";
  ASSERT_TRUE(WriteSampleLogsToAircraft(logs, aircraft));
  fs::create_directories(out);
  std::ofstream(out / "data.txt") << "an older data.txt";

  EXPECT_TRUE(WriteAllLogTexts(state, dialogs, aircraft, out, current));
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
  EXPECT_EQ(dialogs.busyDepth, 0);
  const std::string dataText = ReadFileText(out / "data.txt");
  EXPECT_EQ(dataText.rfind("an older", 0), std::string::npos);
  EXPECT_EQ(Count(dataText, "DATA LOG INFORMATION"), 3u);
  EXPECT_EQ(Count(ReadFileText(out / "xcd.txt"), "EXCEEDANCE DATA"), 4u);
  EXPECT_EQ(Count(ReadFileText(out / "fault.txt"), "FAULT DATA"), 5u);
  const std::string trendText = ReadFileText(out / "trend.txt");
  EXPECT_EQ(Count(trendText, "TREND DATA"), 6u);
  EXPECT_NE(trendText.find(test::At({{10, "Trend Log Number"}, {62, " 6 "}})), std::string::npos);
  EXPECT_NE(ReadFileText(out / "cum.txt").find("CUMULATIVE DATA"), std::string::npos);
  EXPECT_TRUE(fs::file_size(out / "setup.txt") > 0);
  // The current records end on the last log of each type.
  EXPECT_EQ(data, logs.data[2]);
  EXPECT_EQ(trend, logs.trend[5]);
  EXPECT_EQ(cumulative, logs.cumulative);
  EXPECT_EQ(state.TrendLogCount, 6);
}

// Nothing exists: each of the six types is reported in order, no aircraft directory is created and
// the output stays empty.
TEST_F(FlightTextFiles, AllLogTextsReportsMissingEmptyAndBadFilesAndTouchesNoLogFile) {
  const fs::path aircraft = dir.path() / "N900", out = dir.path() / "out";
  fs::create_directories(out);
  EXPECT_FALSE(WriteAllLogTexts(state, dialogs, aircraft, out, current));
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{
                                 "Data Log File was not found!", "Exceedance Log File was not found!",
                                 "Fault Log File was not found!", "Trend Log File was not found!",
                                 "Cumulative Log File was not found!", "Setup Log File was not found!"}));
  EXPECT_FALSE(fs::exists(aircraft));
  EXPECT_TRUE(fs::is_empty(out));

  // Data count 7: no block, no message, an existing data.txt untouched. An empty exceedance
  // file is reported and kept. A fault file counting more logs than it holds writes the logs
  // present and reports the rest.
  dialogs.messages.clear();
  auto logs = GenerateSampleLogs(9, {2, 0, 2, 0});
  ASSERT_TRUE(WriteSampleLogsToAircraft(logs, aircraft));
  ASSERT_TRUE(WriteWholeFile(aircraft / "HUSK/data/data.dn", EncodeLogFile(logs.data, 7)));
  ASSERT_TRUE(WriteWholeFile(aircraft / "HUSK/xcd/xcd.dn", {}));
  ASSERT_TRUE(WriteWholeFile(aircraft / "HUSK/fault/fault.dn", EncodeLogFile(logs.fault, 3)));
  fs::remove(aircraft / "HUSK/setup/setup.dn");
  std::ofstream(out / "data.txt") << "kept";

  // The run still returns true. Only three messages appear: the empty exceedance file is reported
  // as not found, the fault file as too short, and setup as not found. The data count of 7 is
  // dropped silently to 0.
  EXPECT_TRUE(WriteAllLogTexts(state, dialogs, aircraft, out, current));
  auto texts = dialogs.texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Exceedance Log File was not found!");
  EXPECT_NE(texts[1].find("too short"), std::string::npos) << texts[1];
  EXPECT_EQ(texts[2], "Setup Log File was not found!");
  EXPECT_EQ(ReadFileText(out / "data.txt"), "kept");
  EXPECT_EQ(state.DataLogCount, 0);
  EXPECT_TRUE(fs::exists(aircraft / "HUSK/xcd/xcd.dn"));
  EXPECT_FALSE(fs::exists(aircraft / "HUSK/setup/setup.dn"));
  EXPECT_FALSE(fs::exists(out / "xcd.txt"));
  EXPECT_EQ(Count(ReadFileText(out / "fault.txt"), "FAULT DATA"), 2u);
  EXPECT_FALSE(fs::exists(out / "trend.txt"));  // a trend file of no logs writes nothing

  // A count below 0 is a damaged file, said so, not a file of no logs.
  dialogs.messages.clear();
  // A stored count of -1 is reported as damaged, as the third of four messages.
  ASSERT_TRUE(WriteWholeFile(aircraft / "HUSK/trend/trend.dn", EncodeLogFile(logs.trend, -1)));
  EXPECT_TRUE(WriteAllLogTexts(state, dialogs, aircraft, out, current));
  texts = dialogs.texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2], "Log file is damaged:\n" + (aircraft / "HUSK/trend/trend.dn").string() + "\nits log count reads -1");
  EXPECT_FALSE(fs::exists(out / "trend.txt"));
}

}  // namespace
}  // namespace tavo
