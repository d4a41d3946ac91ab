/*
 * Describes the setup report once, as an ordered series of calls on a ReportLines wrapper around
 * the sink, so one layout serves both the text file and the printer. describe() walks the record
 * from top to bottom: the title, the aircraft installation codes, the left engine's constants, the
 * right engine's constants, the six software part numbers, and finally the setup ID with its
 * change time and date. Apart from the headings, each data row pairs a caption at 15 with its
 * value at 60. The output follows call order exactly, so moving a call moves its line in the
 * report.
 */
#include "core/logs/setup/setup_report.h"

#include <string>

#include "core/logs/common/field_format.h"
#include "core/logs/common/report_lines.h"
#include "core/logs/setup/engine_constants.h"

namespace tavo {
namespace {

// Named values for the trailing bool of ReportLines calls, so call sites read as words instead of
// a bare true.
constexpr bool kBold = true;
constexpr bool kOpen = true;

class SetupReport {
 public:
  // Keeps only a reference to `record`, so the record must outlive this object;
  // DescribeSetupReport guarantees that by using a temporary.
  SetupReport(const SetupRecord& record, ReportTarget target, ReportSink& sink)
      : r_(record), out_(target, sink) {}

  void describe() {
    // beginDocument must come before every line and endDocument after the last one, because the
    // sink brackets the whole report as a single document.
    out_.sink().beginDocument({.fontSize = 10, .leftTwips = 1, .topTwips = 1, .kind = "setup"});
    out_.line({{35, "SETUP DATA"}}, kBold);
    out_.underscores({{35, "__________"}});
    out_.open({{10, ""}, {62, ""}}, kBold);
    parameterHeading();
    out_.underscores({{15, "_________"}, {60, "_______________"}});
    out_.open({{10, ""}, {62, ""}}, kBold);
    out_.open({{10, "Aircraft"}, {60, ""}}, kBold);
    out_.underscores({{10, "________"}, {60, ""}}, kOpen);
    openBlank();
    out_.line({{15, "Engine Installation"}, {60, "PWC"}});
    code("IPS Installation", r_.ipsInstallation);
    code("Heat/Defog Installation", r_.heatDefogInstallation);
    code("Rotor Brake Installation", r_.rotorBrakeInstallation);
    code("Fwd Fuel Probe Calibration Code", r_.fwdFuelProbeCalibrationCode);
    code("Aft Fuel Probe Calibration Code", r_.aftFuelProbeCalibrationCode);
    code("Hook Weight Calibration Code", r_.hookWeightCalibrationCode);
    // The aircraft number is cut at its first NUL and then brought to width 8, so a short number
    // still fills the same span.
    out_.line({{15, "Aircraft No."}, {60, FixedWidth(TextBeforeNul(r_.aircraftNumber), 8)}});
    openBlank();
    engineHeading("Engine Left:", "____________");
    // engines[0] is reported under the left-engine heading, and engines[1] below under the
    // right-engine heading.
    constants(r_.engines[0]);
    // Only the printer breaks the page here; the text file runs straight on into the blank lines
    // before the right engine.
    if (out_.printer()) {
      // Page 2 repeats the heading above the right engine.
      out_.sink().newPage();
      out_.open({{10, ""}, {62, ""}});
      parameterHeading();
    }
    openBlank();
    openBlank();
    engineHeading("Engine Right:", "_____________");
    constants(r_.engines[1]);
    openBlank();
    openBlank();
    partNumber("Top Level Software Part Number", r_.topLevelSoftwarePartNumber);
    partNumber("Operational Software Part Number", r_.operationalSoftwarePartNumber);
    partNumber("Maintenance Software Part Number", r_.maintenanceSoftwarePartNumber);
    partNumber("BMSOP Software Part Number", r_.bmsopSoftwarePartNumber);
    partNumber("BMSBP Software Part Number", r_.bmsbpSoftwarePartNumber);
    partNumber("BMSBM Software Part Number", r_.bmsbmSoftwarePartNumber);
    openBlank();
    out_.line({{15, "Setup Data ID"}, {60, TextBeforeNul(r_.setupId)}});
    out_.line({{15, "Setup Data Config Change Time"}, {60, FormatLogTime(r_.configChangeTimeStamp)}});
    // The date and the time above both come from the same configChangeTimeStamp.
    out_.line({{15, "Setup Data Config Change Date"}, {60, FormatLogDate(r_.configChangeTimeStamp)}});
    out_.sink().endDocument();
  }

 private:
  void parameterHeading() { out_.line({{15, "PARAMETER"}, {60, "RANGE OF VALUES"}}, kBold); }
  void openBlank() { out_.open({{15, ""}, {60, ""}}); }
  // Installation and calibration codes are 16-bit values formatted by FormatCount.
  void code(const char* caption, std::int16_t value) { out_.line({{15, caption}, {60, FormatCount(value)}}); }
  void partNumber(const char* caption, const std::string& value) {
    out_.line({{15, caption}, {60, TextBeforeNul(value)}});
  }

  void engineHeading(const char* caption, const char* underscores) {
    out_.open({{10, caption}, {60, ""}});
    out_.underscores({{10, underscores}, {60, ""}}, kOpen);
    openBlank();
  }

  // Writes one row per kEngineConstants entry, in table order, so a new entry adds a row to both
  // engine sections.
  void constants(const EngineSetup& engine) {
    for (const EngineConstant& c : kEngineConstants)
      out_.line({{15, c.reportCaption}, {60, FormatEngineConstant(engine, c)}});
  }

  const SetupRecord& r_;
  ReportLines out_;
};

}  // namespace

// The report object lives only for this call; nothing of it is kept once describe() returns.
void DescribeSetupReport(const SetupRecord& record, ReportTarget target, ReportSink& sink) {
  SetupReport(record, target, sink).describe();
}

}  // namespace tavo
