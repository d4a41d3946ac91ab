/*
 * Prints the log types set in a six-entry choice, in a fixed order: data, exceedance, fault and
 * trend logs one log at a time, then the single-record cumulative and setup logs. Any failure is
 * thrown as RunStopped, or as another std::exception from printing, and caught in PrintLogs. So
 * the first failure ends the whole run, and one closing message reports completion or the cause.
 */
#include "core/tools/print_logs.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/logs/cumulative/cumulative_loader.h"
#include "core/logs/cumulative/cumulative_report.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/setup/setup_loader.h"
#include "core/logs/setup/setup_report.h"
#include "core/shell/safe_path.h"
#include "core/text/ascii_text.h"

namespace tavo {
namespace {

// Ends the run with its cause, or "File was not found!" when the cause is a missing file.
struct RunStopped {
  std::string cause;  // empty for a missing file
};

void Require(const LoadResult& result) {
  // A missing file leaves the cause empty, which PrintLogs shows as the file-not-found message.
  if (!result) throw RunStopped{result.missing ? std::string() : result.message};
}

std::filesystem::path AircraftFile(const ProgramState& state, std::string_view relative) {
  const std::string dir(TrimBlanks(state.AircraftDir.string()));
  // With no aircraft chosen, or a file that cannot be resolved below it, the run ends as for a
  // missing file.
  if (dir.empty()) throw RunStopped{};
  auto path = ResolveInside(dir, relative);
  if (!path) throw RunStopped{};
  return *path;
}

struct FlightLogType {
  const char* name;  // as in the type's messages: "Data Log File ..."
  std::string_view file;
  LoadResult (*readCount)(ProgramState&, const std::filesystem::path&);
  // Pointers to members let one PrintFlightLogs read and step through each type's own count and
  // number in ProgramState.
  std::int16_t ProgramState::*count;
  std::int16_t ProgramState::*number;
  // Loads log `number` of the type and prints it as one document.
  void (*printCurrent)(ProgramState&, Dialogs&, CurrentLogs&, ReportSink&);
};

// The order matches choice indices 0 to 3.
const FlightLogType kFlightLogTypes[] = {
    {"Data", "Husk\\Data\\data.dn", &ReadDataLogCount, &ProgramState::DataLogCount, &ProgramState::DataLogNumber,
     [](ProgramState& s, Dialogs& d, CurrentLogs& logs, ReportSink& sink) {
       Require(LoadDataLog(s, d, logs.data));
       DescribeDataLogReport(logs.data, ReportTarget::Printer, sink);
     }},
    {"Exceedance", "HUSK\\XCD\\xcd.dn", &ReadExceedanceLogCount, &ProgramState::ExceedanceLogCount,
     &ProgramState::ExceedanceLogNumber,
     [](ProgramState& s, Dialogs& d, CurrentLogs& logs, ReportSink& sink) {
       Require(LoadExceedanceLog(s, d, logs.exceedance));
       DescribeExceedanceReport(logs.exceedance, s.ExceedanceLogNumber, ReportTarget::Printer, sink);
     }},
    {"Fault", "HUSK\\FAULT\\fault.dn", &ReadFaultLogCount, &ProgramState::FaultLogCount,
     &ProgramState::FaultLogNumber,
     [](ProgramState& s, Dialogs& d, CurrentLogs& logs, ReportSink& sink) {
       Require(LoadFaultLog(s, d, logs.fault));
       DescribeFaultReport(logs.fault, s.FaultLogNumber, ReportTarget::Printer, sink);
     }},
    {"Trend", "HUSK\\TREND\\trend.dn", &ReadTrendLogCount, &ProgramState::TrendLogCount,
     &ProgramState::TrendLogNumber,
     [](ProgramState& s, Dialogs& d, CurrentLogs& logs, ReportSink& sink) {
       Require(LoadTrendLog(s, d, logs.trend));
       DescribeTrendReport(logs.trend, s.TrendLogNumber, ReportTarget::Printer, sink);
     }},
};

void PrintFlightLogs(const FlightLogType& type, ProgramState& state, Dialogs& dialogs, CurrentLogs& logs,
                     ReportSink& printer) {
  state.LogFileNumber = 1;
  Require(type.readCount(state, AircraftFile(state, type.file)));
  // readCount has stored the count in state; it is read back through the type's member pointer.
  const int count = state.*type.count;
  // A count of zero or below gets a message and a return, not a throw.
  if (count < 1) {
    // A file without logs is no reason to drop the types still to come.
    dialogs.message(std::string(type.name) + " Log File holds no logs to print");
    return;
  }
  dialogs.setProgress(kPrintGauge, 0);
  for (int i = 1; i <= count; ++i) {
    // The log number is set in state before printCurrent, whose loader is given the whole state.
    state.*type.number = static_cast<std::int16_t>(i);
    type.printCurrent(state, dialogs, logs, printer);
    // With count 4 the gauge goes 25, 50, 75, 100.
    dialogs.setProgress(kPrintGauge, 100.0 * i / count);
  }
}

// Points the log file chooser at the aircraft's own file and loads it for printing.
template <class Record>
void PrintSingleRecordLog(ProgramState& state, std::string_view dir, const char* file, Record& record,
                          LoadResult (*load)(const std::filesystem::path&, Record&),
                          void (*describe)(const Record&, ReportTarget, ReportSink&), ReportSink& printer) {
  // The chooser is left pointing at this file after printing.
  state.Chooser = {AircraftFile(state, dir), file};
  state.BatchOutputFlag = 1;
  const LoadResult loaded = load(state.Chooser.path(), record);
  // The flag is cleared before Require, so a failed load does not leave it set at 1.
  state.BatchOutputFlag = 0;
  Require(loaded);
  describe(record, ReportTarget::Printer, printer);
}

}  // namespace

bool PrintLogs(ProgramState& state, Dialogs& dialogs, CurrentLogs& logs, ReportSink& printer,
               const PrintChoice& choice) {
  bool stopped = false;
  std::string cause;
  {
    BusyScope busy(dialogs);
    try {
      for (std::size_t k = 0; k < 4; ++k)
        if (choice[k]) PrintFlightLogs(kFlightLogTypes[k], state, dialogs, logs, printer);
      if (choice[4])
        PrintSingleRecordLog(state, "HUSK\\CUM", "cum.dn", logs.cumulative, &LoadCumulativeLog,
                             &DescribeCumulativeReport, printer);
      if (choice[5])
        PrintSingleRecordLog(state, "HUSK\\SETUP", "setup.dn", logs.setup, &LoadSetupLog, &DescribeSetupReport,
                             printer);
    } catch (const RunStopped& stop) {
      stopped = true;
      cause = stop.cause;
    } catch (const std::exception& printerFailure) {
      stopped = true;
      cause = printerFailure.what();
    }
  }
  if (!stopped)
    dialogs.message(kPrintJobCompleteMessage);
  else
    dialogs.message(cause.empty() ? kPrintFileNotFoundMessage : std::string_view(cause));
  // True only when every chosen type was printed without a stop.
  return !stopped;
}

}  // namespace tavo
