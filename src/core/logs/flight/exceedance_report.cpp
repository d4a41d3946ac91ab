/*
 * Lays out one exceedance log as a report. DeriveExceedanceValues supplies the type name, unit,
 * scaled peak and thresholds, and serial texts. The rows show the log number, type, aircraft,
 * serials, date and time, peak and time to peak, then seven threshold lines, and last the data log
 * file number.
 */
#include "core/logs/common/field_format.h"
#include "core/logs/flight/exceedance_types.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/flight/flight_values.h"
#include "core/logs/flight/report_heading.h"

namespace tavo {

void DescribeExceedanceReport(const ExceedanceRecord& record, int logNumber, ReportTarget target,
                              ReportSink& sink) {
  const ExceedanceValues v = DeriveExceedanceValues(record);
  sink.beginDocument({.kind = "xcd"});
  ReportLines out(target, sink);
  ReportHeading(out, "", "EXCEEDANCE DATA", 50);
  // Every simple row puts its caption at column 10 and its value at column 50.
  auto row = [&](const char* caption, std::string_view value) { out.line({{10, caption}, {50, value}}); };
  row("Exceedance Log Number", FormatCount(logNumber));
  row("Exceedance Parameter Type", v.typeName);
  row("Aircraft No.", AircraftNumberField(record.aircraftNumber));
  row("Engine Left S/N", TextBeforeNul(v.leftSerialText));
  row("Engine Right S/N", TextBeforeNul(v.rightSerialText));
  row("Date", FormatLogDate(record.time));
  row("Time", FormatLogTime(record.time));
  row("Peak Value", FormatDecimals(v.peak, 2) + " " + v.unit);
  row("Time To Peak", FormatCount(record.timeToPeak) + " Sec");

  struct Threshold {
    const char* caption;
    int threshold;  // 0-based
    std::int16_t time;
  };
  // Each line shows the threshold that its time refers to: "Time To" n and "Time Above" n both use
  // index n-1. There is no time-to value for threshold 1, so that leaves seven lines.
  const Threshold thresholds[] = {
      {"Time Above", 0, record.timeAboveThreshold1}, {"Time To", 1, record.timeToThreshold2},
      {"Time Above", 1, record.timeAboveThreshold2}, {"Time To", 2, record.timeToThreshold3},
      {"Time Above", 2, record.timeAboveThreshold3}, {"Time To", 3, record.timeToThreshold4},
      {"Time Above", 3, record.timeAboveThreshold4}};
  const int valueColumn = out.printer() ? 25 : 23;
  const int unitColumn = out.printer() ? 36 : 30;
  for (const auto& t : thresholds)
    out.line({{10, t.caption},
              {valueColumn, FormatDecimals(v.threshold[t.threshold], 2)},
              {unitColumn, v.unit},
              {50, FormatCount(t.time) + " Sec"}});
  // The number is stored less one, so a stored 2 shows 3. Adding 1 as an int means a stored 255
  // shows 256 instead of wrapping.
  row("Data Log File Number", FormatCount(record.dataLogFileNumber + 1));
  sink.endDocument();
}

}  // namespace tavo
