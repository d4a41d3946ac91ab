/*
 * Renders one trend record as a "TREND DATA" document in the sink. It opens the document, writes
 * the heading, writes one caption and value line per record field in a fixed order, and then
 * closes the document.
 */
#include "core/logs/common/field_format.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/flight/flight_values.h"
#include "core/logs/flight/report_heading.h"

namespace tavo {

void DescribeTrendReport(const TrendRecord& r, int logNumber, ReportTarget target, ReportSink& sink) {
  sink.beginDocument({.kind = "trend"});
  ReportLines out(target, sink);
  ReportHeading(out, "", "TREND DATA", 62);
  // Each row puts its caption at column 10 and its value at column 62, which is the same width
  // passed to the heading.
  auto row = [&](const char* caption, std::string_view value) { out.line({{10, caption}, {62, value}}); };
  // The float readings share one-decimal formatting. T1 and the two margins have their own
  // formatters instead.
  auto decimal = [](float v) { return FormatDecimals(v, 1); };
  row("Trend Log Number", FormatCount(logNumber));
  row("Date", FormatLogDate(r.time));
  row("Time", FormatLogTime(r.time));
  row("Engine Left or Right", EngineSideText(r.engineSide));
  row("Engine Serial Number", TextBeforeNul(r.engineSerial));
  // The time since overhaul is stored in hundredths, so 12345 is shown as "123.45".
  row("Engine TSO", FormatDecimals(r.engineTso / 100.0, 2));
  row("Np (Power Turbine Speed)", decimal(r.np));
  row("T1 (Inlet Temperature)", T1Text(r.t1));
  row("Torque (Qt)", decimal(r.torque));
  row("Ng (Gas Generator Speed)", decimal(r.ng));
  row("EGT (Exhaust Gas Temperature)", decimal(r.egt));
  row("EOP (Engine Oil Pressure)", FormatCount(r.eop));
  row("EOT (Engine Oil Temperature)", FormatCount(r.eot));
  row("Nr (Rotor Speed)", FormatCount(r.nr));
  row("XOP (Transmission Oil Pressure)", FormatCount(r.xop));
  row("XOT (Transmission Oil Temperature)", FormatCount(r.xot));
  row("HOP 1 (Hydraulic Oil Pressure 1)", FormatCount(r.hop1));
  row("HOP 2 (Hydraulic Oil Pressure 2)", FormatCount(r.hop2));
  row("P0 (Pressure Altitude in feet)", FormatCount(r.pressureAltitude));
  row("Outside Air Temp (OAT)", FormatCount(r.oat));
  row("Ng Performance Margin", FormatMargin(r.ngMargin));
  row("EGT Performance Margin", FormatMargin(r.egtMargin));
  row("Ng Correction Factor from Initial Calibration (K3)", decimal(r.k3));
  row("EGT Correction Factor from Initial Calibration (K6)", decimal(r.k6));
  // Closes the document that was opened on the first line, after the last row.
  sink.endDocument();
}

}  // namespace tavo
