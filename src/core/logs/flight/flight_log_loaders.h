#pragma once
// Count readers and loaders of the four flight log types. A count reader takes its file
// from the log file chooser (or the path given), stores the path and the count in
// ProgramState; a loader reads log <type>LogNumber of that file into the one current
// record of its type. A missing file, or one too short for the log asked for, is reported
// through the result and leaves the current record as it was.

#include <filesystem>

#include "core/logs/common/log_file_read.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/trend_record.h"

namespace tavo {

// Each reader sets the count to 0 when the file cannot be read; a count below 0 is reported
// as a damaged file.
LoadResult ReadDataLogCount(ProgramState& state);
LoadResult ReadDataLogCount(ProgramState& state, const std::filesystem::path& path);
LoadResult ReadExceedanceLogCount(ProgramState& state);
LoadResult ReadExceedanceLogCount(ProgramState& state, const std::filesystem::path& path);
LoadResult ReadFaultLogCount(ProgramState& state);
LoadResult ReadFaultLogCount(ProgramState& state, const std::filesystem::path& path);
LoadResult ReadTrendLogCount(ProgramState& state);
LoadResult ReadTrendLogCount(ProgramState& state, const std::filesystem::path& path);

LoadResult LoadDataLog(const ProgramState& state, Dialogs& dialogs, DataLogRecord& current);
// Shows "Unknown Exceedance Type" when the loaded log's type code is not in the table.
LoadResult LoadExceedanceLog(const ProgramState& state, Dialogs& dialogs, ExceedanceRecord& current);
// Shows "Unknown Exceedance Type" when the record's type code is not in the table (what
// LoadExceedanceLog does after reading; runs that read from a LogFileImage call it themselves).
void ShowUnknownExceedanceType(Dialogs& dialogs, const ExceedanceRecord& record);
LoadResult LoadFaultLog(const ProgramState& state, Dialogs& dialogs, FaultRecord& current);
LoadResult LoadTrendLog(const ProgramState& state, Dialogs& dialogs, TrendRecord& current);

}  // namespace tavo
