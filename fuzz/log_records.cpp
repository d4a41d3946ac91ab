// Log files from the unit or the aircraft database. The input is decoded as a record of
// each type (when long enough) and must encode back to the same bytes; every report is
// described from it; it is split into records as the history import does and written as CSV. Then the input is stored as every log file of an aircraft and read
// through the count readers, the loaders, the all-logs text run and the HECTM file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>

#include "core/export/log_csv.h"
#include "core/history/log_file_records.h"
#include "core/logs/common/text_report_sink.h"
#include "core/logs/cumulative/cumulative_loader.h"
#include "core/logs/cumulative/cumulative_report.h"
#include "core/logs/flight/all_log_texts.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/setup/setup_loader.h"
#include "core/logs/setup/setup_report.h"
#include "core/shell/console_dialogs.h"
#include "core/tools/hectm_standard_file.h"
#include "fuzz_sandbox.h"

namespace tavo::fuzz {
namespace {

template <class Record, class Describe>
void RoundTrip(std::span<const std::uint8_t> bytes, Describe describe) {
  if (bytes.size() < Record::kSize) return;
  const Record record = Record::decode(bytes);
  const Bytes encoded = record.encode();
  Require(std::ranges::equal(encoded, bytes.first(Record::kSize)), "record does not encode back to its bytes");
  for (const ReportTarget target : {ReportTarget::TextFile, ReportTarget::Printer}) {
    TextReportSink sink;
    describe(record, target, sink);
  }
}

void DecodeEveryType(std::span<const std::uint8_t> bytes) {
  RoundTrip<DataLogRecord>(bytes, [](const auto& r, ReportTarget t, ReportSink& s) { DescribeDataLogReport(r, t, s); });
  RoundTrip<ExceedanceRecord>(bytes,
                              [](const auto& r, ReportTarget t, ReportSink& s) { DescribeExceedanceReport(r, 1, t, s); });
  RoundTrip<FaultRecord>(bytes, [](const auto& r, ReportTarget t, ReportSink& s) { DescribeFaultReport(r, 1, t, s); });
  RoundTrip<TrendRecord>(bytes, [](const auto& r, ReportTarget t, ReportSink& s) {
    DescribeTrendReport(r, 1, t, s);
    Require(HectmStandardRecord(r).size() == kHectmRecordSize, "HECTM record of the wrong size");
  });
  RoundTrip<CumulativeRecord>(bytes,
                              [](const auto& r, ReportTarget t, ReportSink& s) { DescribeCumulativeReport(r, t, s); });
  RoundTrip<SetupRecord>(bytes, [](const auto& r, ReportTarget t, ReportSink& s) { DescribeSetupReport(r, t, s); });
}

// Splits the input as a file of each type and writes its CSV; the records lie inside the input.
void SplitAndWriteCsv(std::span<const std::uint8_t> bytes) {
  const Bytes file(bytes.begin(), bytes.end());
  for (const LogKindInfo& info : LogKinds()) {
    LogFileRecords records;
    if (!SplitLogFile(info.kind, file, records, "input")) continue;
    Require(records.records.size() * info.recordSize + (info.counted ? 2 : 0) <= file.size(),
            "records split past the end of the file");
    LogCsv(info.kind, records.records);
  }
}

void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Loads logs 1.. of a flight log file through its count reader and loader (a few, and the
// one after the last).
template <class Record, class ReadCount, class LoadLog>
void LoadFlightLogs(ProgramState& state, Dialogs& dialogs, const fs::path& file, const std::int16_t& count,
                    std::int16_t& number, ReadCount readCount, LoadLog loadLog) {
  readCount(state, file);
  Record current;
  const int last = std::min<int>(count, 4);
  for (int n = 0; n <= last + 1; ++n) {
    number = static_cast<std::int16_t>(n);
    loadLog(state, dialogs, current);
  }
  number = count;
  loadLog(state, dialogs, current);
}

void LoadFiles(const fs::path& programDir, std::span<const std::uint8_t> bytes, Dialogs& dialogs) {
  ProgramState state;
  state.setProgramDirectory(programDir);
  const fs::path aircraft = programDir / "AIR_CATA" / "N900";
  for (const char* file : {"Husk/Data/data.dn", "HUSK/XCD/xcd.dn", "HUSK/FAULT/fault.dn", "HUSK/TREND/trend.dn",
                           "HUSK/CUM/cum.dn", "HUSK/SETUP/setup.dn"})
    WriteFile(aircraft / file, bytes);
  state.AircraftDir = aircraft;

  LoadFlightLogs<DataLogRecord>(
      state, dialogs, aircraft / "Husk/Data/data.dn", state.DataLogCount, state.DataLogNumber,
      [](ProgramState& s, const fs::path& f) { return ReadDataLogCount(s, f); }, LoadDataLog);
  LoadFlightLogs<ExceedanceRecord>(
      state, dialogs, aircraft / "HUSK/XCD/xcd.dn", state.ExceedanceLogCount, state.ExceedanceLogNumber,
      [](ProgramState& s, const fs::path& f) { return ReadExceedanceLogCount(s, f); }, LoadExceedanceLog);
  LoadFlightLogs<FaultRecord>(
      state, dialogs, aircraft / "HUSK/FAULT/fault.dn", state.FaultLogCount, state.FaultLogNumber,
      [](ProgramState& s, const fs::path& f) { return ReadFaultLogCount(s, f); }, LoadFaultLog);
  LoadFlightLogs<TrendRecord>(
      state, dialogs, aircraft / "HUSK/TREND/trend.dn", state.TrendLogCount, state.TrendLogNumber,
      [](ProgramState& s, const fs::path& f) { return ReadTrendLogCount(s, f); }, LoadTrendLog);

  CumulativeRecord cumulative;
  const bool cumulativeLoaded = static_cast<bool>(LoadCumulativeLog(aircraft / "HUSK/CUM/cum.dn", cumulative));
  Require(cumulativeLoaded == (bytes.size() >= CumulativeRecord::kSize), "cumulative loader misjudged the file");
  SetupRecord setup;
  const bool setupLoaded = static_cast<bool>(LoadSetupLog(aircraft / "HUSK/SETUP/setup.dn", setup));
  Require(setupLoaded == (bytes.size() >= SetupRecord::kSize), "setup loader misjudged the file");

  DataLogRecord data;
  ExceedanceRecord xcd;
  FaultRecord fault;
  TrendRecord trend;
  const fs::path out = programDir / "text";
  fs::create_directories(out);
  WriteAllLogTexts(state, dialogs, aircraft, out, {data, xcd, fault, trend, cumulative, setup});
  WriteHectmStandardFile(state, dialogs, trend, aircraft / "HUSK/TREND/trend.dn", out / "hectm.std");
}

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  const std::span<const std::uint8_t> bytes(data, size);
  DecodeEveryType(bytes);
  SplitAndWriteCsv(bytes);

  FuzzSandbox& sandbox = FuzzSandbox::instance();
  std::ostream quiet(nullptr);
  ConsoleDialogs dialogs(quiet);
  LoadFiles(sandbox.freshProgramDir(), bytes, dialogs);
  sandbox.checkNothingOutside();
  return 0;
}
