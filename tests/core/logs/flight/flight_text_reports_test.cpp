// The text blocks of the flight logs against lines written from the column rules.

#include <gtest/gtest.h>

#include "core/logs/common/text_report_sink.h"
#include "core/logs/flight/flight_reports.h"
#include "support/text_lines.h"

namespace tavo {
namespace {

using test::At;
using test::SplitLines;

// Renders one describe call into a text sink and splits it into lines, so whole lines can be
// compared.
template <class Describe>
std::vector<std::string> TextLines(Describe describe) {
  TextReportSink sink;
  describe(sink);
  return SplitLines(sink.text());
}

ExceedanceRecord SampleExceedance() {
  ExceedanceRecord r;
  r.typeCode = 13;
  r.aircraftNumber = "N900MD123456";
  r.leftEngineSerial = "PCE-KA0001  ";
  r.rightEngineSerial = "PCE-KA0002  ";
  r.time = {4, 3, 5, 14, 7, 9};
  r.peak = 2100;
  r.timeToPeak = 12;
  r.timeAboveThreshold1 = 5;
  r.timeToThreshold2 = 3;
  r.timeAboveThreshold2 = 4;
  r.timeToThreshold3 = 2;
  r.timeAboveThreshold3 = 1;
  r.threshold1 = 2040;
  r.threshold2 = 2060;
  r.threshold3 = 2080;
  r.threshold4 = 2100;
  return r;
}

TEST(FlightTextReports, ExceedanceBlock) {
  auto lines = TextLines([](ReportSink& s) { DescribeExceedanceReport(SampleExceedance(), 3, ReportTarget::TextFile, s); });
  // Threshold rows put the caption at 10, the value at 23, the unit at 30 and the seconds at 50.
  auto threshold = [](const char* caption, const char* value, const char* time) {
    return At({{10, caption}, {23, value}, {30, "%    "}, {50, time}});
  };
  // The rows alternate: time above threshold n, then time to threshold n + 1. The fourth pair
  // stays at 0 seconds because it is not set, and the aircraft number is cut to 8 characters.
  const std::vector<std::string> expected = {
      At({{35, ""}}),
      At({{35, "EXCEEDANCE DATA"}}),
      At({{35, "_______________"}}),
      At({{10, ""}, {50, ""}}),
      At({{10, "PARAMETER"}, {50, "RANGE OF VALUES"}}),
      At({{10, "_________"}, {50, "_______________"}}),
      At({{10, ""}, {50, ""}}),
      At({{10, "Exceedance Log Number"}, {50, " 3 "}}),
      At({{10, "Exceedance Parameter Type"}, {50, "LT ENG NG       "}}),
      At({{10, "Aircraft No."}, {50, "N900MD12"}}),
      At({{10, "Engine Left S/N"}, {50, "PCE-KA0001    "}}),
      At({{10, "Engine Right S/N"}, {50, "NOT APPLICABLE"}}),
      At({{10, "Date"}, {50, "Mar 5 2004"}}),
      At({{10, "Time"}, {50, "14:07:09"}}),
      At({{10, "Peak Value"}, {50, "105.00 %    "}}),
      At({{10, "Time To Peak"}, {50, " 12  Sec"}}),
      threshold("Time Above", "102.00", " 5  Sec"),
      threshold("Time To", "103.00", " 3  Sec"),
      threshold("Time Above", "103.00", " 4  Sec"),
      threshold("Time To", "104.00", " 2  Sec"),
      threshold("Time Above", "104.00", " 1  Sec"),
      threshold("Time To", "105.00", " 0  Sec"),
      threshold("Time Above", "105.00", " 0  Sec"),
      At({{10, "Data Log File Number"}, {50, " 1 "}}),
  };
  EXPECT_EQ(lines, expected);
}

// "12345.00" is 8 characters from column 23, running through column 30. So the unit moves to its
// own line together with the seconds.
TEST(FlightTextReports, ExceedanceThresholdPastColumn29WrapsTheUnit) {
  auto r = SampleExceedance();
  r.typeCode = 53;  // hook weight, divisor 1
  r.threshold1 = 12345;
  auto lines = TextLines([&](ReportSink& s) { DescribeExceedanceReport(r, 1, ReportTarget::TextFile, s); });
  ASSERT_GT(lines.size(), 18u);
  EXPECT_EQ(lines[16], At({{10, "Time Above"}, {23, "12345.00"}}));
  EXPECT_EQ(lines[17], At({{30, "LBS  "}, {50, " 5  Sec"}}));
  EXPECT_EQ(lines[18], At({{10, "Time To"}, {23, "2060.00"}, {30, "LBS  "}, {50, " 3  Sec"}}));  // ends at 29: no wrap
}

// The aircraft number is cut at its NUL and padded to 8, and an all-NUL serial shows as one space.
// Fault words list their set bits numbered from 1: 0x0005 gives 1 and 3, 0x8001 gives 1 and 16,
// 0xFFFF gives 1 to 16, and zero prints " 0". Year 96 shows as 1996.
TEST(FlightTextReports, FaultBlock) {
  FaultRecord r;
  r.time = {96, 1, 1, 7, 5, 9};
  r.aircraftNumber = std::string("AB\0XYZXYZXYZ", 12);
  r.leftEngineSerial = std::string(12, '\0');
  r.rightEngineSerial = "XXXXXXXXXXXX";
  r.tavoFault1 = 0x0005;
  r.leftNcfur1 = 0x8001;
  r.rightCfur1 = 0xFFFF;
  auto lines = TextLines([&](ReportSink& s) { DescribeFaultReport(r, 4, ReportTarget::TextFile, s); });
  const std::string empty15 = std::string(45, ' ');
  const std::vector<std::string> expected = {
      At({{35, " "}}),
      At({{35, "FAULT DATA"}}),
      At({{35, "__________"}}),
      At({{10, ""}, {50, ""}}),
      At({{10, "PARAMETER"}, {50, "RANGE OF VALUES"}}),
      At({{10, "_________"}, {50, "_______________"}}),
      At({{10, ""}, {50, ""}}),
      At({{10, "Fault Log Number"}, {50, " 4 "}}),
      At({{10, "Aircraft No."}, {50, "AB      "}}),
      At({{10, "Engine Left S/N"}, {50, " "}}),
      At({{10, "Engine Right S/N"}, {50, "XXXXXXXXXXXX"}}),
      At({{10, "Date"}, {50, "Jan 1 1996"}}),
      At({{10, "Time"}, {50, "7:05:09"}}),
      At({{10, "TAVO Fault1:"}, {25, " 1   3  " + empty15}}),
      At({{10, "TAVO Fault2:"}, {25, " 0"}}),
      At({{10, "Aircraft Fault:"}, {25, " 0"}}),
      At({{10, "Sensor Fault:"}, {25, " 0"}}),
      At({{10, "BMS Fault:"}, {25, " 0"}}),
      At({{10, ""}, {50, ""}}),
      At({{10, "Left Engine EEC Faults"}, {50, ""}}),
      At({{12, "DSCWD1:"}, {25, " 0"}}),
      At({{12, "NCFUR1:"}, {25, " 1  16  " + empty15}}),
      At({{12, "NCFUR2:"}, {25, " 0"}}),
      At({{12, "NCFUR3:"}, {25, " 0"}}),
      At({{12, "CFUR1:"}, {25, " 0"}}),
      At({{10, ""}, {50, ""}}),
      At({{10, "Right Engine EEC Faults"}, {50, ""}}),
      At({{12, "DSCWD1:"}, {25, " 0"}}),
      At({{12, "NCFUR1:"}, {25, " 0"}}),
      At({{12, "NCFUR2:"}, {25, " 0"}}),
      At({{12, "NCFUR3:"}, {25, " 0"}}),
      At({{12, "CFUR1:"}, {25, " 1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16     "}}),
      At({{10, ""}, {50, ""}}),
      At({{10, ""}, {50, ""}}),
  };
  EXPECT_EQ(lines, expected);
}

// This block puts values at column 62. engineSide -1 prints RIGHT and the TSO prints as 123456 /
// 100. The margins are cut, so ±2.36 gives ±2.3, while K3 1.25 rounds to 1.3 and Np 100.04 gives
// 100.0. The invalid T1 marker prints "Invalid T1".
TEST(FlightTextReports, TrendBlockValues) {
  TrendRecord r;
  r.time = {4, 3, 5, 14, 7, 0};
  r.engineSide = -1;
  r.engineSerial = "123456789012";
  r.engineTso = 123456;
  r.np = 100.04f;
  r.t1 = TrendRecord::kInvalidT1;
  r.oat = -5;
  r.ngMargin = 2.36f;
  r.egtMargin = -2.36f;
  r.k3 = 1.25f;
  auto lines = TextLines([&](ReportSink& s) { DescribeTrendReport(r, 2, ReportTarget::TextFile, s); });
  ASSERT_EQ(lines.size(), 7u + 24u);
  EXPECT_EQ(lines[1], At({{35, "TREND DATA"}}));
  EXPECT_EQ(lines[4], At({{10, "PARAMETER"}, {62, "RANGE OF VALUES"}}));
  const std::vector<std::pair<int, std::string>> rows = {
      {7, At({{10, "Trend Log Number"}, {62, " 2 "}})},
      {10, At({{10, "Engine Left or Right"}, {62, "RIGHT"}})},
      {12, At({{10, "Engine TSO"}, {62, "1234.56"}})},
      {13, At({{10, "Np (Power Turbine Speed)"}, {62, "100.0"}})},
      {14, At({{10, "T1 (Inlet Temperature)"}, {62, "Invalid T1"}})},
      {26, At({{10, "Outside Air Temp (OAT)"}, {62, "-5 "}})},
      {27, At({{10, "Ng Performance Margin"}, {62, "2.3"}})},
      {28, At({{10, "EGT Performance Margin"}, {62, "-2.3"}})},
      {29, At({{10, "Ng Correction Factor from Initial Calibration (K3)"}, {62, "1.3"}})},
  };
  for (const auto& [index, text] : rows) EXPECT_EQ(lines[index], text) << index;
}

TEST(FlightTextReports, DataLogBlock) {
  DataLogRecord r;
  auto& w2 = r.window[1];
  w2.time = {4, 3, 5, 7, 5, 9};
  // The fields run left Ng, right Ng, left Np, right Np, Nr, then the Ql floats, EGT and CLP.
  // Speeds divide by 20 (1942 gives 97.1), and -0.04 shows unsigned as 0.0.
  w2.fourHertz[0] = {1942, 1900, 2000, 1998, 100, 72.5f, -0.04f, 650, -5, 55};
  w2.oneHertz[0].leftEot = 85;
  w2.oneHertz[0].hop2 = 1500;
  w2.oneHertz[0].batteryVoltage = 28;
  w2.oneHertz[0].oat = -35;
  w2.oneHertz[0].pressureAltitude = 4500;
  w2.oneHertz[0].pedalPosition = OneHertzSample::kInvalidPedalPosition;
  w2.oneHertz[1].oat = 200;
  w2.oneHertz[1].pedalPosition = -32767;
  auto lines = TextLines([&](ReportSink& s) { DescribeDataLogReport(r, ReportTarget::TextFile, s); });
  // 4 title lines, then 314 lines per window, then 2 closing lines.
  ASSERT_EQ(lines.size(), 4u + 2 * 314u + 2u);
  const std::size_t w = 4 + 314;  // window 2
  // The 180 four-hertz rows start at w + 32. The first one-hertz table holds 45 rows from w + 219,
  // and the second table's rows start at w + 268. OAT divides by 10, so -35 gives -3.5 and 200
  // gives 20. A pedal of -32767 prints as a plain count.
  const std::vector<std::pair<std::size_t, std::string>> rows = {
      {0, At({{30, ""}})},
      {1, At({{30, "DATA LOG INFORMATION"}})},
      {w, At({{10, "Data Window  2  Information"}})},
      {w + 2, At({{10, "Date"}, {20, "Mar 5 2004"}})},
      {w + 3, At({{10, "Time"}, {20, "7:05:09"}})},
      {w + 5, At({{10, "PARAMETER"}, {52, "RECORDING RATE"}})},
      {w + 8, At({{10, "Gas Generator Speed, Ng, % (Left/Right)"}, {52, "4 per second"}})},
      {w + 23, At({{10, "Pedal Position, PDLPOS, %"}, {52, "1 per second"}})},
      {w + 26, At({{10, "Four Hertz Data"}})},
      {w + 30, At({{5, "Ng(%)"}, {13, "Ng(%)"}, {21, "Np(%)"}, {29, "Np(%)"}, {37, "Ql(%)"}, {45, "Ql(%)"},
                   {53, "EGT(C)"}, {61, "EGT(C)"}, {69, "Nr(%)"}, {77, "CLP(%)"}})},
      {w + 32, At({{5, "97.1"}, {13, "95.0"}, {21, "100.0"}, {29, "99.9"}, {37, "72.5"}, {45, "0.0"},
                   {53, " 650 "}, {61, "-5 "}, {69, " 100 "}, {77, " 55 "}})},
      {w + 213, At({{10, "One Hertz Data"}})},
      {w + 219, At({{5, " 85 "}, {13, " 0 "}, {21, " 0 "}, {29, " 0 "}, {37, " 0 "}, {45, " 0 "}, {53, " 0 "},
                    {61, " 0 "}, {69, " 0 "}, {77, " 1500 "}})},
      {w + 265, At({{5, "BATT "}, {13, " OAT "}, {21, "PRESS  "}, {29, "PDLPOS"}})},
      {w + 266, At({{5, " VDC "}, {13, " (C) "}, {21, "ALT(ft)"}, {29, "   % "}})},
      {w + 268, At({{5, " 28 "}, {13, "-3.5 "}, {21, " 4500 "}, {29, "Invalid"}})},
      {w + 269, At({{5, " 0 "}, {13, " 20 "}, {21, " 0 "}, {29, "-32767 "}})},
      {w + 313, At({{10, ""}, {50, ""}})},
  };
  for (const auto& [index, text] : rows) EXPECT_EQ(lines[index], text) << index;
}

}  // namespace
}  // namespace tavo
