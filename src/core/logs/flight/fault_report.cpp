/*
 * Describes one fault log for the text file or paper: the shared heading, the log's identity rows,
 * the unit, aircraft, sensor and balance monitoring fault words, then each engine's five EEC
 * words, every word as its set bit numbers. All lines go through ReportLines, so one set of calls
 * serves both targets, between the sink's beginDocument and endDocument.
 */
#include "core/logs/common/field_format.h"
#include "core/logs/flight/fault_bits.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/flight/flight_values.h"
#include "core/logs/flight/report_heading.h"

namespace tavo {
namespace {

// An empty row and the engine's heading open the group; the word captions sit at column 12, two
// deeper than the fault words above, with the bit text at column 25.
void EecWords(ReportLines& out, const char* heading, std::uint16_t dscwd1, std::uint16_t ncfur1,
              std::uint16_t ncfur2, std::uint16_t ncfur3, std::uint16_t cfur1) {
  out.line({{10, ""}, {50, ""}});
  out.line({{10, heading}, {50, ""}});
  const std::pair<const char*, std::uint16_t> words[] = {
      {"DSCWD1:", dscwd1}, {"NCFUR1:", ncfur1}, {"NCFUR2:", ncfur2}, {"NCFUR3:", ncfur3}, {"CFUR1:", cfur1}};
  for (auto [caption, word] : words) out.line({{12, caption}, {25, FaultBitText(word)}});
}

}  // namespace

void DescribeFaultReport(const FaultRecord& r, int logNumber, ReportTarget target, ReportSink& sink) {
  sink.beginDocument({.kind = "fault"});
  ReportLines out(target, sink);
  ReportHeading(out, " ", "FAULT DATA", 50);
  auto row = [&](const char* caption, std::string_view value) { out.line({{10, caption}, {50, value}}); };
  row("Fault Log Number", FormatCount(logNumber));
  row("Aircraft No.", AircraftNumberField(r.aircraftNumber));
  row("Engine Left S/N", TextBeforeNul(r.leftEngineSerial));
  row("Engine Right S/N", TextBeforeNul(r.rightEngineSerial));
  row("Date", FormatLogDate(r.time));
  row("Time", FormatLogTime(r.time));
  // Rows follow the view order of the fault words, not the file order of FaultRecord.
  const std::pair<const char*, std::uint16_t> words[] = {{"TAVO Fault1:", r.tavoFault1},
                                                         {"TAVO Fault2:", r.tavoFault2},
                                                         {"Aircraft Fault:", r.aircraftFault},
                                                         {"Sensor Fault:", r.sensorFault},
                                                         {"BMS Fault:", r.bmsFault}};
  for (auto [caption, word] : words) out.line({{10, caption}, {25, FaultBitText(word)}});
  EecWords(out, "Left Engine EEC Faults", r.leftDscwd1, r.leftNcfur1, r.leftNcfur2, r.leftNcfur3, r.leftCfur1);
  EecWords(out, "Right Engine EEC Faults", r.rightDscwd1, r.rightNcfur1, r.rightNcfur2, r.rightNcfur3,
           r.rightCfur1);
  // Two empty rows end the report before the document is closed.
  out.line({{10, ""}, {50, ""}});
  out.line({{10, ""}, {50, ""}});
  sink.endDocument();
}

}  // namespace tavo
