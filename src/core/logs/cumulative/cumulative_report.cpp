/*
 * Lays out the cumulative report as column-placed lines for either the text file or the printer.
 * describe() opens the document, writes the title and the aircraft totals, then calls engine() for
 * left and right, and closes the document. engine() calls module() for the gear box and the power
 * module before writing the part table. Open blank lines between blocks are ended by the first
 * item of the line that follows.
 */
#include "core/logs/cumulative/cumulative_report.h"

#include <string>

#include "core/logs/common/field_format.h"
#include "core/logs/common/report_lines.h"
#include "core/logs/cumulative/cumulative_values.h"

namespace tavo {
namespace {

constexpr bool kBold = true;

class CumulativeReport {
 public:
  CumulativeReport(const CumulativeRecord& record, ReportTarget target, ReportSink& sink)
      : r_(record), out_(target, sink) {}

  void describe() {
    // The kind "cum" names the PDF of a print job. The font size and margins equal the ReportStart
    // defaults.
    out_.sink().beginDocument({.fontSize = 10, .leftTwips = 30, .topTwips = 30, .kind = "cum"});
    out_.line({{35, "CUMULATIVE DATA"}}, kBold);
    out_.underscores({{35, "_______________"}});
    openBlank(kBold);
    out_.line({{10, "PARAMETER"}, {62, "RANGE OF VALUES"}}, kBold);
    out_.underscores({{10, "_________"}, {62, "_______________"}});
    openBlank();
    out_.line({{10, "Date"}, {62, FormatLogDate(r_.timeStamp)}});
    out_.line({{10, "Time"}, {62, FormatLogTime(r_.timeStamp)}});
    // The stored 12 bytes are cut at any NUL, then fitted to the 8 characters shown.
    out_.line({{10, "Aircraft No."}, {62, FixedWidth(TextBeforeNul(r_.aircraftNumber), 8)}});
    out_.line({{10, "Number of Flights"}, {62, FormatCount(r_.numberOfFlights)}});
    out_.line({{10, "Total Flight Time"}, {62, FormatHundredths(r_.totalFlightTime)}});
    out_.line({{10, "Last Flight Time"}, {62, FormatHundredths(r_.lastFlightTime)}});
    out_.line({{10, "Xmsn Chip Burn Cnts"}, {62, FormatCount(r_.chipBurnCount)}});
    openBlank();
    openBlank();
    // Each underscore string is as long as its label, 25 and 26 characters, with separate rules
    // under the engine words and under "Serial No.".
    engine(0, "Engine Left: Serial No.  ", "___________  __________  ");
    openBlank();
    openBlank();
    engine(1, "Engine Right: Serial No.  ", "____________  __________  ");
    out_.sink().endDocument();
  }

 private:
  // A line of blanks up to column 61, ended by the next line's first item.
  void openBlank(bool bold = false) { out_.open({{10, ""}, {62, ""}}, bold); }

  void engine(int side, const char* label, const char* underscores) {
    const EngineCumulative& e = r_.engines[side];
    out_.line({{10, label + TextBeforeNul(r_.engineSerial[side])}}, kBold);
    out_.underscores({{10, underscores}});
    openBlank();
    module("Gear Box Module:", r_.gearBoxSerial[side], e.gearBoxSsoCount, e.gearBoxFsoCount,
           e.gearBoxTsoTime, e.gearBoxTsnTime);
    openBlank();
    module("Power Module:", r_.powerModuleSerial[side], e.powerModuleSsoCount,
           e.powerModuleFsoCount, e.powerModuleTsoTime, e.powerModuleTsnTime);
    openBlank();
    out_.line({{10, "2.5 OEI Excruns    "}, {30, FormatCount(e.oeiExcrunCount)}});
    out_.line({{10, "Total Time 2.5 OEI "}, {30, FormatTenths(e.oeiTotalTime) + " min"}});
    openBlank();
    // The part table is spread wider on paper.
    const int cycles = out_.printer() ? 55 : 45;
    const int hours = out_.printer() ? 75 : 60;
    // After an open blank line the writer stands at column 62. This empty first item at column 10
    // therefore wraps: CR LF ends the blank line and 9 blanks start this one.
    out_.line({{10, ""}, {30, "Serial No."}, {cycles, "Total Cycles"}, {hours, "Total Hours"}});
    out_.line({{10, ""}, {30, ""}, {cycles, "Accum'd"}, {hours, "Accum'd"}});
    // Each part row uses the same cycles and hours columns as the two heading lines above it.
    auto part = [&](const char* name, const std::string& serial, std::int16_t count, std::int32_t time) {
      out_.line({{10, name}, {30, TextBeforeNul(serial)}, {cycles, FormatCount(count)}, {hours, FormatHundredths(time)}});
    };
    part("Impeller,Centrfgl", r_.impellerSerial[side], e.impellerCycles, e.impellerHours);
    part("Disk Comp Turb", r_.diskCompTurbSerial[side], e.diskCompTurbCycles, e.diskCompTurbHours);
    part("Disk Power Turb", r_.diskPowerTurbSerial[side], e.diskPowerTurbCycles, e.diskPowerTurbHours);
  }

  void module(const char* name, const std::string& serial, std::int16_t sso, std::int16_t fso,
              std::int32_t tso, std::int32_t tsn) {
    // The name line is left standing at column 62. The heading's first item at column 10 then
    // wraps and ends it.
    out_.open({{10, name}, {62, ""}});
    out_.line({{10, "Serial No."}, {30, "Accum SSO"}, {45, "Accum FSO"}, {60, "Accum TSO"}, {75, "Accum TSN"}});
    out_.line({{10, TextBeforeNul(serial)},
               {30, FormatCount(sso)},
               {45, FormatCount(fso)},
               {60, FormatHundredths(tso)},
               {75, FormatHundredths(tsn)}});
  }

  const CumulativeRecord& r_;
  ReportLines out_;
};

}  // namespace

// The report holds references to record and sink only for the length of this call.
void DescribeCumulativeReport(const CumulativeRecord& record, ReportTarget target, ReportSink& sink) {
  CumulativeReport(record, target, sink).describe();
}

}  // namespace tavo
