#pragma once
// The all-logs text run: the text files of every log of every type of one aircraft, written
// into one output directory (data.txt, xcd.txt, fault.txt, trend.txt, cum.txt, setup.txt).

#include <filesystem>
#include <vector>

#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/setup/setup_record.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"

namespace tavo {

// The one current record of each log type; after the run each holds the last log written.
struct CurrentLogRecords {
  DataLogRecord& data;
  ExceedanceRecord& xcd;
  FaultRecord& fault;
  TrendRecord& trend;
  CumulativeRecord& cumulative;
  SetupRecord& setup;
};

struct AllLogTextsResult {
  bool written = false;                          // the text file of some type was written
  std::vector<std::filesystem::path> unwritten;  // text files that could not be written

  explicit operator bool() const { return written; }
};

// Runs the six steps (data, exceedance, fault, trend, cumulative, setup). A log file that is
// missing or empty is reported with its step's message ("Data Log File was not found!", ...)
// and skipped; any other failure of a step is reported and the run goes on with the next.
// Log files are only read; a step that runs out of memory is reported like any other failure.
AllLogTextsResult WriteAllLogTexts(ProgramState& state, Dialogs& dialogs, const std::filesystem::path& aircraftDir,
                      const std::filesystem::path& outDir, const CurrentLogRecords& current);

}  // namespace tavo
