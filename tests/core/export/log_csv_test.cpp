/*
 * Turns one encoded record of each log kind into CSV with LogCsv, parses it back with ParseCsv and
 * checks cells by column name through Cells and ExpectCells. The expected texts pin the view's
 * formats: two-digit years as four-digit ISO 8601 dates or "Invalid Date", scaled values with
 * fixed decimals, fault words as lists of set bits, trimmed serials and markers for invalid
 * values. The header tests hold every kind's full column list against both LogCsv on no records
 * and CsvColumns, and check WriteLogFileCsv on a file of no logs and on paths it refuses.
 */
#include "core/export/log_csv.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

#include "core/export/csv_writer.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/setup/setup_record.h"
#include "support/csv_table.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

// The cells of row `row` of one record's CSV, by column name.
std::map<std::string, std::string> Cells(LogKind kind, const Bytes& record, std::size_t row = 0) {
  // Row 0 is the header, so record row `row` is table row row + 1.
  const Table table = ParseCsv(LogCsv(kind, std::vector<Bytes>{record}));
  // ASSERT_* cannot be used in a function that returns a value; a short table is only reported
  // here, and table.at throws rather than read past the end.
  EXPECT_GT(table.size(), row + 1);
  std::map<std::string, std::string> cells;
  for (std::size_t c = 0; c < table[0].size(); ++c) cells[table[0][c]] = table.at(row + 1).at(c);
  // A row with more or fewer cells than the header would pair values with the wrong column names.
  EXPECT_EQ(table[row + 1].size(), table[0].size());
  return cells;
}

// One expected cell: the column's header text and the exact text under it.
struct Case {
  std::string column;
  std::string expected;
};

void ExpectCells(const std::map<std::string, std::string>& cells, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // ASSERT ends the check at a missing column, so cells.at never throws on a name the header
    // lacks.
    ASSERT_TRUE(cells.count(c.column)) << "no column " << c.column;
    EXPECT_EQ(cells.at(c.column), c.expected) << c.column;
  }
}

// Year 96 is 1996 and year 3 below is 2003; side -1 is RIGHT and 0 LEFT; the serial loses its
// trailing spaces; TSO 123456 hundredths is 1234.56 h.
TEST(LogCsv, TrendLogShowsTheViewsTexts) {
  TrendRecord r;
  r.time = {96, 1, 1, 7, 5, 9};
  r.engineSide = -1;
  r.engineSerial = "PCE-AB1234  ";
  r.engineTso = 123456;
  r.np = 99.96f;
  r.t1 = TrendRecord::kInvalidT1;
  r.ngMargin = 2.36f;
  r.egtMargin = -2.36f;
  r.k3 = 1.25f;
  r.pressureAltitude = -120;
  // The margins are cut to one decimal toward zero (2.36 gives 2.3, -2.36 gives -2.3) while Np and
  // K3 round (99.96 gives 100.0, 1.25 gives 1.3); the T1 marker is shown as text.
  ExpectCells(Cells(LogKind::Trend, r.encode()),
              {{"Log", "1"}, {"Date (ISO 8601)", "1996-01-01T07:05:09"}, {"Engine", "RIGHT"},
               {"Engine S/N", "PCE-AB1234"}, {"Engine TSO (h)", "1234.56"}, {"Np (%)", "100.0"},
               {"T1 (C)", "Invalid T1"}, {"Ng performance margin (%)", "2.3"},
               {"EGT performance margin (C)", "-2.3"}, {"K3", "1.3"}, {"Pressure altitude (ft)", "-120"}});
  r.engineSide = 0;
  // -32767.5 is no marker and is printed as the number it is.
  r.t1 = -32767.5f;
  r.time = {3, 12, 25, 14, 5, 0};
  ExpectCells(Cells(LogKind::Trend, r.encode()),
              {{"Date (ISO 8601)", "2003-12-25T14:05:00"}, {"Engine", "LEFT"}, {"T1 (C)", "-32767.5"}});
}

// A stamp that is no calendar date is "Invalid Date", not an ISO date that does not exist.
TEST(LogCsv, StampsThatAreNoCalendarDateAreInvalidDates) {
  // Leap years by the full four-digit year (2004 and 2000 yes, 2003 no), month lengths, day 32 and
  // hour 24 all decide between a date and Invalid Date.
  const std::pair<LogTimeStamp, const char*> cases[] = {
      {{3, 2, 29, 1, 2, 3}, "Invalid Date"},  // 2003 is no leap year
      {{3, 4, 31, 1, 2, 3}, "Invalid Date"},  // April has 30 days
      {{4, 2, 29, 1, 2, 3}, "2004-02-29T01:02:03"},
      {{0, 2, 29, 1, 2, 3}, "2000-02-29T01:02:03"},
      {{99, 12, 31, 23, 59, 59}, "1999-12-31T23:59:59"},
      {{3, 1, 32, 1, 2, 3}, "Invalid Date"},
      {{3, 1, 1, 24, 0, 0}, "Invalid Date"}};
  for (const auto& [stamp, expected] : cases) {
    TrendRecord r;
    r.time = stamp;
    EXPECT_EQ(Cells(LogKind::Trend, r.encode())["Date (ISO 8601)"], expected) << expected;
  }
}

TEST(LogCsv, ExceedanceLogShowsItsTypesNameUnitScaleAndSerials) {
  ExceedanceRecord r;
  r.aircraftNumber = "N123456789AB";
  r.leftEngineSerial = "LEFT-1      ";
  r.rightEngineSerial = "RIGHT-2     ";
  r.time = {5, 6, 7, 8, 9, 10};
  r.typeCode = 13;
  r.peak = 2100;
  r.threshold1 = 2050;
  r.timeToPeak = 4;
  r.timeAboveThreshold1 = 12;
  r.dataLogFileNumber = 0;
  // Type 13 names LT ENG NG in %, and its values are twentieths: peak 2100 gives 105.00, threshold
  // 2050 gives 102.50. The aircraft number shows its first eight characters, the data log file
  // number counts from 1 (0 gives "1"), and for this type the right serial reads NOT APPLICABLE.
  ExpectCells(Cells(LogKind::Exceedance, r.encode()),
              {{"Exceedance parameter type", "LT ENG NG"}, {"Unit", "%"}, {"Peak value (unit)", "105.00"},
               {"Threshold 1 (unit)", "102.50"}, {"Time to peak (s)", "4"}, {"Time above threshold 1 (s)", "12"},
               {"Aircraft No.", "N1234567"}, {"Left engine S/N", "LEFT-1"}, {"Right engine S/N", "NOT APPLICABLE"},
               {"Data log file number", "1"}, {"Date (ISO 8601)", "2005-06-07T08:09:10"}});
}

TEST(LogCsv, FaultLogListsTheSetBitsOfEachWord) {
  FaultRecord r;
  r.time = {90, 2, 28, 0, 0, 7};
  r.tavoFault1 = 0x0005;
  r.leftNcfur1 = 0x8001;
  r.rightNcfur1 = 0xFFFF;
  // Bits count from 1 at the lowest: 0x0005 gives 1 3, 0x8001 gives 1 16, 0xFFFF all sixteen; a
  // word with no set bit reads 0.
  ExpectCells(Cells(LogKind::Fault, r.encode()),
              {{"Date (ISO 8601)", "1990-02-28T00:00:07"}, {"TAVO Fault1 (bits)", "1 3"}, {"TAVO Fault2 (bits)", "0"},
               {"Left EEC NCFUR1 (bits)", "1 16"},
               {"Right EEC NCFUR1 (bits)", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"}});
}

TEST(LogCsv, DataLogGivesOneRowPerSampleTimeOfEachWindow) {
  DataLogRecord r;
  r.window[0].time = {24, 3, 1, 10, 0, 0};
  r.window[1].time = {24, 3, 1, 10, 5, 0};
  r.window[0].fourHertz[0].leftNg = 1942;
  r.window[0].fourHertz[1].leftQl = 55.56f;
  r.window[0].oneHertz[0].oat = -35;
  r.window[0].oneHertz[0].pedalPosition = OneHertzSample::kInvalidPedalPosition;
  r.window[1].oneHertz[44].oat = 200;
  r.window[1].oneHertz[44].pedalPosition = -32767;
  r.window[1].fourHertz[179].clp = 42;
  const Table table = ParseCsv(LogCsv(LogKind::Data, std::vector<Bytes>{r.encode()}));
  // Each window gives 180 rows, one per quarter second from 0.00 to 44.75 s, so two windows give
  // 360 rows under the header.
  ASSERT_EQ(table.size(), 1u + 2 * 180);
  const std::vector<std::string>& header = table[0];
  // Finds the column by its header text, so the checks do not depend on column order.
  auto cell = [&](std::size_t row, const std::string& column) {
    return table[row][static_cast<std::size_t>(std::find(header.begin(), header.end(), column) - header.begin())];
  };
  EXPECT_EQ(cell(1, "Window"), "1");
  EXPECT_EQ(cell(1, "Window start (ISO 8601)"), "2024-03-01T10:00:00");
  EXPECT_EQ(cell(1, "Time in window (s)"), "0.00");
  // Ng 1942 is 97.1 (twentieths), OAT -35 is -3.5 (tenths) and the pedal marker reads Invalid.
  EXPECT_EQ(cell(1, "Left Ng (%)"), "97.1");
  EXPECT_EQ(cell(1, "OAT (C)"), "-3.5");
  EXPECT_EQ(cell(1, "Pedal position (%)"), "Invalid");
  EXPECT_EQ(cell(2, "Time in window (s)"), "0.25");
  EXPECT_EQ(cell(2, "Left Ql (%)"), "55.6");
  EXPECT_EQ(cell(2, "OAT (C)"), "");  // one-hertz channels only on whole seconds
  const std::size_t last = 2 * 180;
  EXPECT_EQ(cell(last, "Window"), "2");
  EXPECT_EQ(cell(last, "Time in window (s)"), "44.75");
  EXPECT_EQ(cell(last, "CLP (%)"), "42");
  // The 1 Hz sample 44 of window 2 sits on the row of 44.00 s, three rows before 44.75; OAT 200
  // gives 20 and -32767 stays a value.
  EXPECT_EQ(cell(last - 3, "Time in window (s)"), "44.00");
  EXPECT_EQ(cell(last - 3, "OAT (C)"), "20");
  EXPECT_EQ(cell(last - 3, "Pedal position (%)"), "-32767");
}

TEST(LogCsv, CumulativeAndSetupLogsGiveOneRowWithTheViewsDecimals) {
  // A record decoded from kSize spaces; only the fields set below are checked.
  CumulativeRecord c = CumulativeRecord::decode(Bytes(CumulativeRecord::kSize, ' '));
  c.timeStamp = {13, 13, 1, 0, 0, 0};
  c.totalFlightTime = 12345;
  c.lastFlightTime = 1;
  c.engines[1].oeiTotalTime = 125;
  c.engines[0].impellerHours = 0;
  // Month 13 gives Invalid Date; flight times are in hundredths (12345 is 123.45 h, 1 is 0.01 h),
  // the OEI time in tenths of a minute (125 is 12.5), and engines[1] is the right engine.
  ExpectCells(Cells(LogKind::Cumulative, c.encode()),
              {{"Date (ISO 8601)", "Invalid Date"}, {"Total flight time (h)", "123.45"},
               {"Last flight time (h)", "0.01"}, {"Right total time 2.5 OEI (min)", "12.5"},
               {"Left impeller hours (h)", "0.00"}});

  SetupRecord s = SetupRecord::decode(Bytes(SetupRecord::kSize, ' '));
  s.engines[0].k2 = 91.1f;
  s.engines[0].k8 = -0.01f;
  s.engines[1].a4 = -0.0022967;
  s.setupId = "CFG-7   ";
  s.hookWeightCalibrationCode = 3;
  // Setup constants keep the view's decimals per column: K2 two, K8 four, A4 eight; the setup ID
  // loses its trailing spaces.
  ExpectCells(Cells(LogKind::Setup, s.encode()),
              {{"Left Max Ng Norm (K2)", "91.10"}, {"Left Ng Gain Flt Cor (K8)", "-0.0100"},
               {"Right ALT EGT Const (A4)", "-0.00229670"}, {"Setup ID", "CFG-7"},
               {"Hook weight calibration code", "3"}});
}

TEST(LogCsv, TextsHoldingCommasOrQuotesAreQuotedAndEightBitTextBecomesUtf8) {
  // CsvField quotes a field holding a comma, a quote or a line break, doubling each quote inside.
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("A,B"), "\"A,B\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  // LogTextToUtf8 stops at the first NUL and turns byte 0xE9 into the two UTF-8 bytes C3 A9.
  EXPECT_EQ(LogTextToUtf8(std::string("Caf\xE9 1") + '\0' + "junk"), "Caf\xC3\xA9 1");

  FaultRecord r;
  r.aircraftNumber = "N1,\"2\"     ";
  r.leftEngineSerial = "S\xE9R       ";
  const std::string csv = LogCsv(LogKind::Fault, std::vector<Bytes>{r.encode()});
  // In the raw CSV the aircraft number is quoted with its quotes doubled; Cells gets the plain
  // text back through ParseCsv.
  EXPECT_NE(csv.find("\"N1,\"\"2\"\"\""), std::string::npos);
  ExpectCells(Cells(LogKind::Fault, r.encode()), {{"Aircraft No.", "N1,\"2\""}, {"Engine left S/N", "S\xC3\xA9R"}});
}

using Row = std::vector<std::string>;

// Each side's columns, "Left " or "Right " before each.
Row BothSides(std::initializer_list<const char*> columns) {
  Row out;
  for (const char* side : {"Left ", "Right "})
    for (const char* column : columns) out.push_back(std::string(side) + column);
  return out;
}

// `first` is taken by value so the columns of `then` can be appended to the copy.
Row Joined(Row first, const Row& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Shared by the header table and the check of the file written from a trend file of no logs.
const Row kTrendHeader = {
    "Log", "Date (ISO 8601)", "Engine", "Engine S/N", "Engine TSO (h)", "Np (%)", "T1 (C)", "Torque (%)",
    "Ng (%)", "EGT (C)", "EOP (psi)", "EOT (C)", "Nr (%)", "XOP (psi)", "XOT (C)", "HOP1 (psi)", "HOP2 (psi)",
    "Pressure altitude (ft)", "OAT (C)", "Ng performance margin (%)", "EGT performance margin (C)", "K3", "K6",
};

TEST(LogCsv, HeaderNamesEveryColumnWithItsUnitAndAFileOfNoLogsGivesTheHeaderOnly) {
  const std::pair<LogKind, Row> headers[] = {
      {LogKind::Data,
       {"Log", "Window", "Window start (ISO 8601)", "Time in window (s)", "Left Ng (%)", "Right Ng (%)", "Left Np (%)",
        "Right Np (%)", "Nr (%)", "Left Ql (%)", "Right Ql (%)", "Left EGT (C)", "Right EGT (C)", "CLP (%)",
        "Left EOT (C)", "Right EOT (C)", "Left EOP (psi)", "Right EOP (psi)", "XOT (C)", "XOP (psi)",
        "Left generator load (%)", "Right generator load (%)", "Battery (VDC)", "HOP1 (psig)", "HOP2 (psig)",
        "Pedal position (%)", "OAT (C)", "Pressure altitude (ft)"}},
      {LogKind::Exceedance,
       {"Log", "Date (ISO 8601)", "Type code", "Exceedance parameter type", "Aircraft No.", "Left engine S/N",
        "Right engine S/N", "Unit", "Peak value (unit)", "Time to peak (s)", "Threshold 1 (unit)",
        "Time above threshold 1 (s)", "Threshold 2 (unit)", "Time to threshold 2 (s)", "Time above threshold 2 (s)",
        "Threshold 3 (unit)", "Time to threshold 3 (s)", "Time above threshold 3 (s)", "Threshold 4 (unit)",
        "Time to threshold 4 (s)", "Time above threshold 4 (s)", "Data log file number"}},
      {LogKind::Fault,
       {"Log", "Date (ISO 8601)", "Aircraft No.", "Engine left S/N", "Engine right S/N", "TAVO Fault1 (bits)",
        "TAVO Fault2 (bits)", "Aircraft Fault (bits)", "Sensor Fault (bits)", "BMS Fault (bits)",
        "Left EEC DSCWD1 (bits)", "Left EEC NCFUR1 (bits)", "Left EEC NCFUR2 (bits)", "Left EEC NCFUR3 (bits)",
        "Left EEC CFUR1 (bits)", "Right EEC DSCWD1 (bits)", "Right EEC NCFUR1 (bits)", "Right EEC NCFUR2 (bits)",
        "Right EEC NCFUR3 (bits)", "Right EEC CFUR1 (bits)"}},
      {LogKind::Trend, kTrendHeader},
      {LogKind::Cumulative,
       Joined({"Log", "Date (ISO 8601)", "Aircraft No.", "Number of flights", "Total flight time (h)",
               "Last flight time (h)", "Xmsn chip burn count"},
              BothSides({"engine S/N", "gear box S/N", "gear box SSO", "gear box FSO", "gear box TSO (h)",
                         "gear box TSN (h)", "power module S/N", "power module SSO", "power module FSO",
                         "power module TSO (h)", "power module TSN (h)", "2.5 OEI excruns",
                         "total time 2.5 OEI (min)", "impeller S/N", "impeller cycles", "impeller hours (h)",
                         "disk comp turb S/N", "disk comp turb cycles", "disk comp turb hours (h)",
                         "disk power turb S/N", "disk power turb cycles", "disk power turb hours (h)"}))},
      {LogKind::Setup,
       Joined({"Log", "SETUP config change date (ISO 8601)", "Aircraft No.", "Setup ID", "IPS installation",
               "Heat/defog installation", "Rotor brake installation", "Fwd fuel probe calibration code",
               "Aft fuel probe calibration code", "Hook weight calibration code", "Top level software P/N",
               "Operational software P/N", "Maintenance software P/N", "BMSOP software P/N", "BMSBP software P/N",
               "BMSBM software P/N"},
              BothSides({"Max Ng Norm (K2)", "Ng Cor Factor (K3)", "Max EGT Norm (K5)", "EGT Cor Factor (K6)",
                         "Ng Gain Flt Cor (K8)", "EGT Gain Flt Cor (K9)", "SCQBI", "SCQGI", "SCMGTT",
                         "ALT EGT Const (A1)", "ALT EGT Const (A2)", "ALT EGT Const (A3)", "ALT EGT Const (A4)",
                         "ALT EGT Const (B1)", "ALT EGT Const (B2)", "ALT EGT Const (B3)", "ALT EGT Const (B4)",
                         "ALT EGT Const (C1)", "ALT EGT Const (C2)", "ALT EGT Const (C3)", "ALT EGT Const (C4)",
                         "ALT EGT Const (D1)", "ALT EGT Const (D2)", "ALT EGT Const (D3)", "ALT EGT Const (D4)",
                         "ALT QIND Const (Q1)", "ALT QIND Const (Q2)", "ALT QIND Const (Q3)"}))},
  };
  for (const auto& [kind, header] : headers) {
    // Names the kind by its number in any failure below.
    SCOPED_TRACE(static_cast<int>(kind));
    // No records: the header alone, as one row; CsvColumns must give the same names.
    EXPECT_EQ(ParseCsv(LogCsv(kind, {})), Table{header});
    EXPECT_EQ(CsvColumns(kind), header);
  }

  TempDir dir;
  const auto source = dir.path() / "trend.dn";
  // A trend file holding no logs.
  EXPECT_TRUE(WriteWholeFile(source, EncodeLogFile(std::vector<TrendRecord>{})));
  ASSERT_TRUE(WriteLogFileCsv(source, dir.path() / "out.csv"));
  const std::string written = ReadFileText(dir.path() / "out.csv");
  // The file written holds the trend header only.
  EXPECT_EQ(ParseCsv(written), Table{kTrendHeader});

  // notes.txt is refused, and so is an xcd.bak in a folder that does not exist.
  EXPECT_FALSE(WriteLogFileCsv(dir.path() / "notes.txt", dir.path() / "x.csv"));
  EXPECT_FALSE(WriteLogFileCsv(dir.path() / "none" / "xcd.bak", dir.path() / "x.csv"));
}

}  // namespace
}  // namespace tavo::test
