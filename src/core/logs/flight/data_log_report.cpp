/*
 * Lays out a data log as a paged, column-placed report for the file or the printer.
 * DescribeDataLogReport writes the title and then each of the two windows through Window: date and
 * time, the list of parameters with their recording rates, the four-hertz table, a new page, and
 * then OneHertzTables. OneHertzTables spans two pages: engine, transmission and hydraulic values,
 * then battery, OAT, altitude and pedal. ReportLines places each text at its column. Where
 * printer() is true, the one-hertz columns, the pedal column and the rate column move to other
 * positions.
 */
#include <array>
#include <string>

#include "core/logs/common/field_format.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/flight/flight_values.h"
#include "core/logs/common/report_lines.h"

namespace tavo {
namespace {

// The first kFourPerSecondParameters (6) entries are labelled "4 per second" and the rest "1 per
// second", so the fast parameters must stay first in this list.
constexpr std::array<const char*, 16> kParameters = {
    "Gas Generator Speed, Ng, % (Left/Right)", "Power Turbine Speed, Np, % (Left/Right)",
    "Rotor Speed, Nr, %", "Torque Local, Ql, % (Left/Right)", "Exhaust Gas Temp, EGT, Deg C (Left/Right)",
    "Collective Posn, CLP, %", "Engine Oil Temp, EOT, Deg C (Left/Right)",
    "Engine Oil Press, EOP, PSI (Left/Right)", "Transmission Oil Temp, XOT, Deg C",
    "Transmission Oil Press, XOP, PSI", "Generator Load, % (Left/Right)", "Battery Bus Voltage",
    "Hydraulic Oil Press, HOP, PSI (1/2)", "Outside Air Temp, OAT, Deg C", "Pressure Altitude, PO, feet",
    "Pedal Position, PDLPOS, %"};
constexpr std::size_t kFourPerSecondParameters = 6;

// Columns are 8 apart. Printed one-hertz tables move their last three columns to 64, 73 and 82.
constexpr std::array<int, 10> kTableColumns = {5, 13, 21, 29, 37, 45, 53, 61, 69, 77};
constexpr std::array<int, 10> kPrintedOneHertzColumns = {5, 13, 21, 29, 37, 45, 53, 64, 73, 82};

using Row = std::array<const char*, 10>;
// The heading rows line up index for index with the column arrays. The data rows below keep this
// order (Ng, Np, Ql, EGT in left/right pairs, then Nr and CLP), which is not the field order of
// the record.
constexpr Row kFourHertzSides = {"LENG", "RENG", "LENG", "RENG", "LENG", "RENG", "LENG", "RENG", "", ""};
constexpr Row kFourHertzNames = {"Ng(%)", "Ng(%)", "Np(%)", "Np(%)", "Ql(%)", "Ql(%)", "EGT(C)", "EGT(C)", "Nr(%)", "CLP(%)"};
constexpr Row kFourHertzRules = {"_____", "_____", "_____", "_____", "_____", "_____", "______", "______", "_____", "______"};
constexpr Row kOneHertzNames = {"L-EOT", "R-EOT", "L-EOP", "R-EOP", "XOT", "XOP", "LENG", "RENG", "HOP1", "HOP2"};
constexpr Row kOneHertzUnits = {" (C) ", " (C) ", "(%psi)", "(%psi)", " (C)", "(%psi)", "GEN(%)", "GEN(%)", "(psig)", "(psig)"};
constexpr Row kOneHertzRules = {"_____", "_____", "______", "______", "____", "______", "______", "______", "______", "______"};

std::array<ReportPiece, 10> Items(const std::array<int, 10>& columns, const Row& texts) {
  std::array<ReportPiece, 10> items;
  for (std::size_t i = 0; i < columns.size(); ++i) items[i] = {columns[i], texts[i]};
  return items;
}

// Lines with empty text: the blank lines between the report's sections.
constexpr std::array<ReportPiece, 1> kBlank10{{{10, ""}}};
constexpr std::array<ReportPiece, 2> kBlank10And50{{{10, ""}, {50, ""}}};

void FourHertzTable(ReportLines& out, const DataWindow& w) {
  const auto& c = kTableColumns;
  out.line(Items(c, kFourHertzSides));
  out.underlined(Items(c, kFourHertzNames));
  out.underscores(Items(c, kFourHertzRules));
  // Ng and Np are stored in twentieths of a percent and shown with one decimal; at 1/20 %, a
  // stored 1960 reads 98.0. Ql is already a float percent.
  for (const auto& s : w.fourHertz)
    out.line({{c[0], FormatDecimals(TwentiethsToPercent(s.leftNg), 1)},
              {c[1], FormatDecimals(TwentiethsToPercent(s.rightNg), 1)},
              {c[2], FormatDecimals(TwentiethsToPercent(s.leftNp), 1)},
              {c[3], FormatDecimals(TwentiethsToPercent(s.rightNp), 1)},
              {c[4], FormatDecimals(s.leftQl, 1)},
              {c[5], FormatDecimals(s.rightQl, 1)},
              {c[6], FormatCount(s.leftEgt)},
              {c[7], FormatCount(s.rightEgt)},
              {c[8], FormatCount(s.nr)},
              {c[9], FormatCount(s.clp)}});
}

void OneHertzTables(ReportLines& out, const DataWindow& w) {
  out.line(kBlank10);
  out.underlined({{10, "One Hertz Data"}});
  out.underscores({{10, "______________"}});
  out.line(kBlank10);
  const auto& c = out.printer() ? kPrintedOneHertzColumns : kTableColumns;
  out.line(Items(c, kOneHertzNames));
  out.underlined(Items(c, kOneHertzUnits));
  out.underscores(Items(c, kOneHertzRules));
  for (const auto& s : w.oneHertz) {
    // The formatted strings are held in `counts` for the whole row, so they still exist when
    // out.line takes the pieces that refer to them.
    std::array<std::string, 10> counts;
    std::array<ReportPiece, 10> items;
    std::size_t i = 0;
    for (auto v : {s.leftEot, s.rightEot, s.leftEop, s.rightEop, s.xot, s.xop, s.leftGeneratorLoad,
                   s.rightGeneratorLoad, s.hop1, s.hop2}) {
      counts[i] = FormatCount(v);
      items[i] = {c[i], counts[i]};
      ++i;
    }
    out.line(items);
  }

  out.newPage();
  out.line(kBlank10);
  const int pedal = out.printer() ? 35 : 29;
  out.line({{5, "BATT "}, {13, " OAT "}, {21, "PRESS  "}, {pedal, "PDLPOS"}});
  out.underlined({{5, " VDC "}, {13, " (C) "}, {21, "ALT(ft)"}, {pedal, out.printer() ? " (%) " : "   % "}});
  out.underscores({{5, "_____"}, {13, "_____"}, {21, "_______"}, {pedal, "______"}});
  for (const auto& s : w.oneHertz)
    out.line({{5, FormatCount(s.batteryVoltage)},
              {13, FormatNumberItem(OatDegrees(s.oat))},
              {21, FormatCount(s.pressureAltitude)},
              {pedal, s.pedalPosition == OneHertzSample::kInvalidPedalPosition ? PedalPositionText(s.pedalPosition)
                                                                             : FormatCount(s.pedalPosition)}});
  out.line(kBlank10And50);
}

void Window(ReportLines& out, const DataWindow& w, int number) {
  out.line({{10, "Data Window " + FormatCount(number) + " Information"}});
  out.line(kBlank10);
  out.line({{10, "Date"}, {20, FormatLogDate(w.time)}});
  out.line({{10, "Time"}, {20, FormatLogTime(w.time)}});
  out.line(kBlank10);

  // The recording-rate column sits at 60 on the printer and at 52 otherwise.
  const int rate = out.printer() ? 60 : 52;
  out.underlined({{10, "PARAMETER"}, {rate, "RECORDING RATE"}});
  out.underscores({{10, "_________"}, {rate, "______________"}});
  out.line(kBlank10And50);
  for (std::size_t i = 0; i < kParameters.size(); ++i)
    out.line({{10, kParameters[i]}, {rate, i < kFourPerSecondParameters ? "4 per second" : "1 per second"}});

  out.line(kBlank10);
  out.line(kBlank10);
  out.underlined({{10, "Four Hertz Data"}});
  out.underscores({{10, "_______________"}});
  out.line(kBlank10);
  FourHertzTable(out, w);
  out.newPage();
  OneHertzTables(out, w);
}

}  // namespace

void DescribeDataLogReport(const DataLogRecord& record, ReportTarget target, ReportSink& sink) {
  sink.beginDocument({.kind = "data"});
  ReportLines out(target, sink);
  out.underscores({{30, ""}});  // the empty first line exists only in the file
  out.underlined({{30, "DATA LOG INFORMATION"}});
  out.underscores({{30, "____________________"}});
  out.line(kBlank10And50);
  for (std::size_t w = 0; w < record.window.size(); ++w) {
    // The first window follows the title directly; the second window starts on a new page.
    if (w == 1) out.newPage();
    Window(out, record.window[w], static_cast<int>(w) + 1);
  }
  out.line(kBlank10And50);
  out.line(kBlank10And50);
  sink.endDocument();
}

}  // namespace tavo
