#include "core/tools/print_logs.h"

#include <gtest/gtest.h>

#include "core/logs/common/recorded_report.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "core/shell/safe_path.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

using test::ScriptedDialogs;
using test::TempDir;

// The title of a printed document: the text of its first item that is not blank.
std::string Title(const RecordedDocument& doc) {
  for (const auto& page : doc.pages)
    for (const auto& line : page)
      for (const auto& item : line.items)
        if (item.text.find_first_not_of(' ') != std::string::npos) return item.text;
  return {};
}

class PrintLogsTest : public ::testing::Test {
 protected:
  PrintLogsTest() {
    samples = GenerateSampleLogs(7, {.data = 2, .xcd = 3, .fault = 1, .trend = 2});
    state.AircraftDir = dir.path() / "N900MD";
    EXPECT_TRUE(WriteSampleLogsToAircraft(samples, state.AircraftDir));
  }
  std::filesystem::path file(std::string_view relative) { return *ResolveInside(state.AircraftDir, relative); }
  std::vector<std::string> run(PrintChoice choice) {
    PrintLogs(state, dialogs, logs, printer, choice);
    std::vector<std::string> titles;
    for (const auto& doc : printer.documents) titles.push_back(Title(doc));
    return titles;
  }

  TempDir dir;
  SampleLogs samples;
  ProgramState state;
  ScriptedDialogs dialogs;
  CurrentLogs logs;
  RecordingReportSink printer;
};

TEST_F(PrintLogsTest, AllTypesPrintInOrderEachFlightLogItsOwnJob) {
  const auto titles = run({true, true, true, true, true, true});
  const std::vector<std::string> expected{
      "DATA LOG INFORMATION", "DATA LOG INFORMATION", "EXCEEDANCE DATA", "EXCEEDANCE DATA", "EXCEEDANCE DATA",
      "FAULT DATA",           "TREND DATA",           "TREND DATA",      "CUMULATIVE DATA", "SETUP DATA"};
  EXPECT_EQ(titles, expected);
  for (const auto& doc : printer.documents) EXPECT_TRUE(doc.ended);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Print Job Complete"});
  EXPECT_EQ(dialogs.busyDepth, 0);
  // The current records are the last ones printed; the loaders ran for a batch.
  EXPECT_EQ(logs.exceedance, samples.xcd[2]);
  EXPECT_EQ(logs.trend, samples.trend[1]);
  EXPECT_EQ(logs.setup, samples.setup);
  EXPECT_EQ(state.ExceedanceLogCount, 3);
  EXPECT_EQ(state.Chooser.fileName, "setup.dn");
  EXPECT_EQ(state.BatchOutputFlag, 0);
  // The gauge runs to the full count of each flight log type.
  for (const auto& [gauge, percent] : dialogs.progress) EXPECT_EQ(gauge, kPrintGauge);
  EXPECT_DOUBLE_EQ(dialogs.progress.back().second, 100.0);
}

TEST_F(PrintLogsTest, NothingChosenOnlyCompletes) {
  EXPECT_TRUE(run({}).empty());
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Print Job Complete"});
}

TEST_F(PrintLogsTest, FileWithoutLogsIsReportedAndTheRunGoesOn) {
  // A data file counting 7 logs counts as holding none.
  auto bytes = EncodeLogFile(samples.data, 7);
  ASSERT_TRUE(WriteWholeFile(file("HUSK/data/data.dn"), bytes));
  const auto titles = run({true, false, false, true, false, false});
  EXPECT_EQ(titles, (std::vector<std::string>{"TREND DATA", "TREND DATA"}));
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"Data Log File holds no logs to print", "Print Job Complete"}));
}

TEST_F(PrintLogsTest, MissingOrShortFileStopsTheRunKeepingWhatWasPrinted) {
  std::filesystem::remove(file("HUSK/FAULT/fault.dn"));
  EXPECT_EQ(run({false, true, true, true, false, false}).size(), 3u);  // the exceedance logs only
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"File was not found!"});
  EXPECT_EQ(dialogs.busyDepth, 0);

  // A count beyond the records the file holds stops at the first log it lacks.
  printer.documents.clear();
  dialogs.messages.clear();
  ASSERT_TRUE(WriteWholeFile(file("HUSK/TREND/trend.dn"), EncodeLogFile(samples.trend, 4)));
  EXPECT_EQ(run({false, false, false, true, false, false}).size(), 2u);
  // The file is there: the message names the real cause.
  ASSERT_EQ(dialogs.texts().size(), 1u);
  EXPECT_EQ(dialogs.texts()[0].rfind("Log file is too short:\n" + file("HUSK/TREND/trend.dn").string(), 0), 0u)
      << dialogs.texts()[0];
}

TEST_F(PrintLogsTest, MissingCumulativeFileStopsBeforeSetup) {
  std::filesystem::remove(file("HUSK/CUM/cum.dn"));
  EXPECT_TRUE(run({false, false, false, false, true, true}).empty());
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"File was not found!"});
  EXPECT_EQ(state.BatchOutputFlag, 0);
}

}  // namespace
}  // namespace tavo
