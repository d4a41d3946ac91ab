/*
 * Turns raw log records into CSV text. Each log kind has a column list and a row builder that
 * decodes the record bytes and formats every value as text. LogCsv writes the header, then one row
 * per record (many for a data log), numbering the records from 1. WriteLogFileCsv reads a log
 * file's records and writes that CSV to the target in one atomic write. Only after that does it
 * report a file that held fewer logs than its count named. Each column list and its row builder
 * must keep the same order and count.
 */
#include "core/export/log_csv.h"

#include "core/export/csv_writer.h"
#include "core/files/safe_file.h"
#include "core/history/log_file_records.h"
#include "core/logs/common/field_format.h"
#include "core/logs/common/iso_date_time.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/cumulative/cumulative_values.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_types.h"
#include "core/logs/flight/fault_words.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/flight_values.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/setup/engine_constants.h"
#include "core/logs/setup/setup_record.h"

namespace tavo {
namespace {

using Row = std::vector<std::string>;

std::string Number(long value) { return std::to_string(value); }
std::string Tenth(float value) { return FormatDecimals(value, 1); }
// Only the first 8 characters of the aircraft number count; substr caps at the field's length, so
// a shorter field is taken whole.
std::string Aircraft(const std::string& field) { return LogTextToUtf8(std::string_view(field).substr(0, 8)); }

// 28 columns: the first 14 match the cells of each four-hertz row, the other 14 the 11 integer
// one-hertz channels followed by pedal, OAT and altitude.
const Row kDataColumns = {
    "Log", "Window", "Window start (ISO 8601)", "Time in window (s)",
    "Left Ng (%)", "Right Ng (%)", "Left Np (%)", "Right Np (%)", "Nr (%)", "Left Ql (%)", "Right Ql (%)",
    "Left EGT (C)", "Right EGT (C)", "CLP (%)",
    "Left EOT (C)", "Right EOT (C)", "Left EOP (psi)", "Right EOP (psi)", "XOT (C)", "XOP (psi)",
    "Left generator load (%)", "Right generator load (%)", "Battery (VDC)", "HOP1 (psig)", "HOP2 (psig)",
    "Pedal position (%)", "OAT (C)", "Pressure altitude (ft)",
};
// The log, window and time columns and the four-hertz channels; the one-hertz ones follow.
constexpr std::size_t kFourHertzColumns = 14;

// Written straight into the CSV: 360 rows per log.
void AppendDataRows(std::string& csv, std::span<const std::uint8_t> bytes, int log) {
  const DataLogRecord r = DataLogRecord::decode(bytes);
  CsvRowWriter row(csv);
  // A comma fold writes each argument as one field, left to right, so the cells land in the order
  // they are listed.
  const auto cells = [&row](const auto&... texts) { (row.field(texts), ...); };
  // Both windows of a record are written, window 1 first; every row repeats the log number, the
  // window number and the window's start.
  for (std::size_t w = 0; w < 2; ++w) {
    const DataWindow& window = r.window[w];
    // These texts are made once per window, not once per row.
    const std::string logText = Number(log), windowText = Number(static_cast<long>(w + 1));
    const std::string start = IsoDateTime(window.time);
    for (std::size_t i = 0; i < window.fourHertz.size(); ++i) {
      const FourHertzSample& f = window.fourHertz[i];
      // Time in window is the sample index over four: sample 6 gives 1.50 s. Ng and Np go through
      // TwentiethsToPercent before the one-decimal formatting.
      cells(logText, windowText, start, FormatDecimals(i * 0.25, 2), Tenth(TwentiethsToPercent(f.leftNg)),
            Tenth(TwentiethsToPercent(f.rightNg)), Tenth(TwentiethsToPercent(f.leftNp)),
            Tenth(TwentiethsToPercent(f.rightNp)), Number(f.nr), Tenth(f.leftQl), Tenth(f.rightQl),
            Number(f.leftEgt), Number(f.rightEgt), Number(f.clp));
      // Every fourth sample falls on a whole second and takes oneHertz[i / 4]: sample 8 uses
      // oneHertz[2]. This needs oneHertz to hold at least one sample for every four of fourHertz,
      // rounded up.
      if (i % 4 == 0) {
        const OneHertzSample& s = window.oneHertz[i / 4];
        for (std::int16_t value : {s.leftEot, s.rightEot, s.leftEop, s.rightEop, s.xot, s.xop,
                                   s.leftGeneratorLoad, s.rightGeneratorLoad, s.batteryVoltage, s.hop1, s.hop2})
          row.field(Number(value));
        cells(PedalPositionText(s.pedalPosition), OatText(s.oat), Number(s.pressureAltitude));
      } else {
        // The one-hertz channels are empty between whole seconds.
        for (std::size_t column = kFourHertzColumns; column < kDataColumns.size(); ++column) row.field({});
      }
      // Each four-hertz sample ends its own row, on the whole seconds and between them.
      row.endRow();
    }
  }
}

// 22 columns, in the order ExceedanceRow writes them; threshold 1 has no time-to column.
const Row kExceedanceColumns = {
    "Log", "Date (ISO 8601)", "Type code", "Exceedance parameter type", "Aircraft No.", "Left engine S/N",
    "Right engine S/N", "Unit", "Peak value (unit)", "Time to peak (s)",
    "Threshold 1 (unit)", "Time above threshold 1 (s)", "Threshold 2 (unit)", "Time to threshold 2 (s)",
    "Time above threshold 2 (s)", "Threshold 3 (unit)", "Time to threshold 3 (s)", "Time above threshold 3 (s)",
    "Threshold 4 (unit)", "Time to threshold 4 (s)", "Time above threshold 4 (s)", "Data log file number",
};

Row ExceedanceRow(std::span<const std::uint8_t> bytes, int log) {
  const ExceedanceRecord r = ExceedanceRecord::decode(bytes);
  const ExceedanceValues v = DeriveExceedanceValues(r);
  // Peak and threshold values get two decimals.
  auto value = [](float x) { return FormatDecimals(x, 2); };
  return {Number(log), IsoDateTime(r.time), Number(r.typeCode), LogTextToUtf8(v.typeName),
           Aircraft(r.aircraftNumber), LogTextToUtf8(v.leftSerialText), LogTextToUtf8(v.rightSerialText),
           LogTextToUtf8(v.unit), value(v.peak), Number(r.timeToPeak),
           value(v.threshold[0]), Number(r.timeAboveThreshold1),
           value(v.threshold[1]), Number(r.timeToThreshold2), Number(r.timeAboveThreshold2),
           value(v.threshold[2]), Number(r.timeToThreshold3), Number(r.timeAboveThreshold3),
           value(v.threshold[3]), Number(r.timeToThreshold4), Number(r.timeAboveThreshold4),
           Number(r.dataLogFileNumber + 1)};
}

// Both this header and FaultRow walk kFaultWords in the same order, so each fault word's column
// and cell line up.
Row FaultColumns() {
  Row columns = {"Log", "Date (ISO 8601)", "Aircraft No.", "Engine left S/N", "Engine right S/N"};
  for (const FaultWord& word : kFaultWords) columns.emplace_back(word.column);
  return columns;
}

Row FaultRow(std::span<const std::uint8_t> bytes, int log) {
  const FaultRecord r = FaultRecord::decode(bytes);
  Row row = {Number(log), IsoDateTime(r.time), Aircraft(r.aircraftNumber), LogTextToUtf8(r.leftEngineSerial),
             LogTextToUtf8(r.rightEngineSerial)};
  // word.field is a pointer to a member of FaultRecord, selecting the word to format from this
  // record.
  for (const FaultWord& word : kFaultWords) row.push_back(SetBitNumbers(r.*word.field));
  return row;
}

// 23 columns, in the same order as the cells TrendRow returns.
const Row kTrendColumns = {
    "Log", "Date (ISO 8601)", "Engine", "Engine S/N", "Engine TSO (h)", "Np (%)", "T1 (C)", "Torque (%)",
    "Ng (%)", "EGT (C)", "EOP (psi)", "EOT (C)", "Nr (%)", "XOP (psi)", "XOT (C)", "HOP1 (psi)", "HOP2 (psi)",
    "Pressure altitude (ft)", "OAT (C)", "Ng performance margin (%)", "EGT performance margin (C)", "K3", "K6",
};

Row TrendRow(std::span<const std::uint8_t> bytes, int log) {
  const TrendRecord r = TrendRecord::decode(bytes);
  // Engine TSO is divided by 100 and given two decimals: a stored 12345 is written as 123.45
  // hours.
  return {Number(log), IsoDateTime(r.time), std::string(EngineSideText(r.engineSide)), LogTextToUtf8(r.engineSerial),
           FormatDecimals(r.engineTso / 100.0, 2), Tenth(r.np), T1Text(r.t1), Tenth(r.torque), Tenth(r.ng),
           Tenth(r.egt), Number(r.eop), Number(r.eot), Number(r.nr), Number(r.xop), Number(r.xot), Number(r.hop1),
           Number(r.hop2), Number(r.pressureAltitude), Number(r.oat), FormatMargin(r.ngMargin),
           FormatMargin(r.egtMargin), Tenth(r.k3), Tenth(r.k6)};
}

// Left comes first, so the side-prefixed columns follow engine index 0, then 1, as CumulativeRow
// and SetupRow fill them.
constexpr const char* kSides[] = {"Left", "Right"};

// 7 common columns, then 22 per side, each prefixed with the side: "Left engine S/N", and so on.
Row CumulativeColumns() {
  Row columns = {"Log", "Date (ISO 8601)", "Aircraft No.", "Number of flights", "Total flight time (h)",
                 "Last flight time (h)", "Xmsn chip burn count"};
  for (const char* side : kSides) {
    const std::string s = std::string(side) + " ";
    for (const char* column :
         {"engine S/N", "gear box S/N", "gear box SSO", "gear box FSO", "gear box TSO (h)", "gear box TSN (h)",
          "power module S/N", "power module SSO", "power module FSO", "power module TSO (h)",
          "power module TSN (h)", "2.5 OEI excruns", "total time 2.5 OEI (min)", "impeller S/N",
          "impeller cycles", "impeller hours (h)", "disk comp turb S/N", "disk comp turb cycles",
          "disk comp turb hours (h)", "disk power turb S/N", "disk power turb cycles",
          "disk power turb hours (h)"})
      columns.push_back(s + column);
  }
  return columns;
}

Row CumulativeRow(std::span<const std::uint8_t> bytes, int log) {
  const CumulativeRecord r = CumulativeRecord::decode(bytes);
  Row row = {Number(log), IsoDateTime(r.timeStamp), Aircraft(r.aircraftNumber), Number(r.numberOfFlights),
             FormatHundredths(r.totalFlightTime), FormatHundredths(r.lastFlightTime), Number(r.chipBurnCount)};
  for (std::size_t i = 0; i < 2; ++i) {
    const EngineCumulative& e = r.engines[i];
    // One engine's 22 cells are built as a temporary Row and moved in one by one. Serial numbers
    // come from r's per-side arrays, counts and times from r.engines[i]. The OEI total time has
    // one decimal; the other times have two.
    for (std::string& cell : Row{
             LogTextToUtf8(r.engineSerial[i]), LogTextToUtf8(r.gearBoxSerial[i]), Number(e.gearBoxSsoCount),
             Number(e.gearBoxFsoCount), FormatHundredths(e.gearBoxTsoTime), FormatHundredths(e.gearBoxTsnTime),
             LogTextToUtf8(r.powerModuleSerial[i]), Number(e.powerModuleSsoCount), Number(e.powerModuleFsoCount),
             FormatHundredths(e.powerModuleTsoTime), FormatHundredths(e.powerModuleTsnTime),
             Number(e.oeiExcrunCount), FormatTenths(e.oeiTotalTime), LogTextToUtf8(r.impellerSerial[i]),
             Number(e.impellerCycles), FormatHundredths(e.impellerHours), LogTextToUtf8(r.diskCompTurbSerial[i]),
             Number(e.diskCompTurbCycles), FormatHundredths(e.diskCompTurbHours),
             LogTextToUtf8(r.diskPowerTurbSerial[i]), Number(e.diskPowerTurbCycles),
             FormatHundredths(e.diskPowerTurbHours)})
      row.push_back(std::move(cell));
  }
  return row;
}

// 16 fixed columns, then one per kEngineConstants entry for each side, named by the side and the
// constant's sheet caption.
Row SetupColumns() {
  Row columns = {"Log", "SETUP config change date (ISO 8601)", "Aircraft No.", "Setup ID",
                 "IPS installation", "Heat/defog installation", "Rotor brake installation",
                 "Fwd fuel probe calibration code", "Aft fuel probe calibration code",
                 "Hook weight calibration code", "Top level software P/N", "Operational software P/N",
                 "Maintenance software P/N", "BMSOP software P/N", "BMSBP software P/N", "BMSBM software P/N"};
  for (const char* side : kSides)
    for (const EngineConstant& constant : kEngineConstants)
      columns.push_back(std::string(side) + " " + constant.sheetCaption);
  return columns;
}

Row SetupRow(std::span<const std::uint8_t> bytes, int log) {
  const SetupRecord r = SetupRecord::decode(bytes);
  Row row = {Number(log), IsoDateTime(r.configChangeTimeStamp), Aircraft(r.aircraftNumber), LogTextToUtf8(r.setupId),
             Number(r.ipsInstallation), Number(r.heatDefogInstallation), Number(r.rotorBrakeInstallation),
             Number(r.fwdFuelProbeCalibrationCode), Number(r.aftFuelProbeCalibrationCode),
             Number(r.hookWeightCalibrationCode), LogTextToUtf8(r.topLevelSoftwarePartNumber),
             LogTextToUtf8(r.operationalSoftwarePartNumber), LogTextToUtf8(r.maintenanceSoftwarePartNumber),
             LogTextToUtf8(r.bmsopSoftwarePartNumber), LogTextToUtf8(r.bmsbpSoftwarePartNumber),
             LogTextToUtf8(r.bmsbmSoftwarePartNumber)};
  // The loops nest the same way as in SetupColumns: each engine entry, then each constant.
  for (const EngineSetup& engine : r.engines)
    for (const EngineConstant& constant : kEngineConstants) row.push_back(FormatEngineConstant(engine, constant));
  return row;
}

}  // namespace

// Each call returns a copy of the column list, so the caller may change it.
std::vector<std::string> CsvColumns(LogKind kind) {
  switch (kind) {
    case LogKind::Data: return kDataColumns;
    case LogKind::Exceedance: return kExceedanceColumns;
    case LogKind::Fault: return FaultColumns();
    case LogKind::Trend: return kTrendColumns;
    case LogKind::Cumulative: return CumulativeColumns();
    case LogKind::Setup: return SetupColumns();
  }
  // Reached only for a value outside the listed kinds; the header is then empty.
  return {};
}

std::string LogCsv(LogKind kind, std::span<const Bytes> records) {
  std::string csv;
  AppendCsvRow(csv, CsvColumns(kind));
  // Records are numbered from 1 in their order in `records`; the number fills the Log column of
  // every row that record gives.
  int number = 0;
  for (const Bytes& record : records) {
    ++number;
    switch (kind) {
      // Data logs append their rows straight into csv; every other kind builds a Row first, then
      // appends it.
      case LogKind::Data: AppendDataRows(csv, record, number); break;
      case LogKind::Exceedance: AppendCsvRow(csv, ExceedanceRow(record, number)); break;
      case LogKind::Fault: AppendCsvRow(csv, FaultRow(record, number)); break;
      case LogKind::Trend: AppendCsvRow(csv, TrendRow(record, number)); break;
      case LogKind::Cumulative: AppendCsvRow(csv, CumulativeRow(record, number)); break;
      case LogKind::Setup: AppendCsvRow(csv, SetupRow(record, number)); break;
    }
  }
  return csv;
}

namespace {

// The whole CSV is built in memory and handed to WriteFileAtomically in one piece; a failure reads
// "Cannot write " followed by the result's message.
LoadResult WriteCsvOf(const LogFileRecords& file, const std::filesystem::path& target) {
  if (const FileWriteResult written = WriteFileAtomically(target, LogCsv(file.kind, file.records)); !written)
    return LoadResult::failure("Cannot write " + written.message());
  return LoadResult::success();
}

}  // namespace

// A read failure is returned as it stands, and a write failure is returned before the count is
// checked. So the short-file failure comes only after the CSV was written. A count of 10 with 7
// logs held reads "its count names 10 logs, it holds 7".
LoadResult WriteLogFileCsv(const std::filesystem::path& source, const std::filesystem::path& target) {
  LogFileRecords file;
  if (auto read = ReadLogFileRecords(source, file); !read) return read;
  if (auto written = WriteCsvOf(file, target); !written) return written;
  // The logs the file holds are written; the ones its count names beyond them are reported.
  if (file.missing > 0)
    return LoadResult::failure("Log file is too short:\n" + source.string() + "\nits count names " +
                               std::to_string(file.records.size() + file.missing) + " logs, it holds " +
                               std::to_string(file.records.size()) + "; the CSV holds those");
  return LoadResult::success();
}

}  // namespace tavo
