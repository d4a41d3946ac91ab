#pragma once
// The text files of the four flight log types: data.txt, xcd.txt, trend.txt, fault.txt.
// Each writer formats the current record of its type (the exceedance, trend and fault
// blocks show the current log number from ProgramState).
//   singleLog: the file is the aircraft's own (AircraftDir/Husk/Data/data.txt, .../HUSK/XCD/xcd.txt,
//              .../HUSK/TREND/trend.txt, .../HUSK/FAULT/fault.txt, found without regard to case);
//              otherwise state.TextOutputPath.
//   newFile:   the file is started afresh; otherwise the block is appended.
// A file that cannot be written is reported through the result.

#include "core/logs/common/log_file_read.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/trend_record.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"

namespace tavo {

inline constexpr std::string_view kDataLogTextFile = "Husk\\Data\\data.txt";
inline constexpr std::string_view kExceedanceTextFile = "HUSK\\XCD\\xcd.txt";
inline constexpr std::string_view kTrendTextFile = "HUSK\\TREND\\trend.txt";
inline constexpr std::string_view kFaultTextFile = "HUSK\\FAULT\\fault.txt";

LoadResult WriteDataLogText(const ProgramState& state, Dialogs& dialogs, const DataLogRecord& record,
                            bool newFile, bool singleLog);
LoadResult WriteExceedanceText(const ProgramState& state, Dialogs& dialogs, const ExceedanceRecord& record,
                               bool newFile, bool singleLog);
LoadResult WriteTrendText(const ProgramState& state, Dialogs& dialogs, const TrendRecord& record, bool newFile,
                          bool singleLog);
LoadResult WriteFaultText(const ProgramState& state, Dialogs& dialogs, const FaultRecord& record, bool newFile,
                          bool singleLog);

}  // namespace tavo
