/*
 * Reads the record counts of the four flight log files into ProgramState and loads one numbered
 * record of each into the caller's current record. The count readers store the path that the
 * loaders later read, together with the <type>LogNumber fields, so a type's count must be read
 * before its logs load. Each load runs under a busy scope; the exceedance loader adds a message
 * for a type code not in the table.
 */
#include "core/logs/flight/flight_log_loaders.h"

#include "core/logs/flight/exceedance_types.h"
#include "core/logs/flight/flight_log_file.h"

namespace tavo {
namespace {

LoadResult ReadCount(const std::filesystem::path& path, std::filesystem::path& pathField,
                     std::int16_t& countField) {
  // Path and count are set before the read, so a failed read leaves the new path with count 0
  // rather than the previous file's count.
  pathField = path;
  countField = 0;
  if (auto read = ReadLogCount(path, countField); !read) return read;
  // The negative count stays in the field while the result reports a damaged file; only the data
  // log reader resets it.
  if (countField < 0) return DamagedLogCount(path, countField);
  return LoadResult::success();
}

template <class Record>
LoadResult Load(const std::filesystem::path& path, int n, Dialogs& dialogs, Record& current) {
  BusyScope busy(dialogs);
  return ReadLogRecord(path, n, current);
}

}  // namespace

LoadResult ReadDataLogCount(ProgramState& state) { return ReadDataLogCount(state, state.Chooser.path()); }

LoadResult ReadDataLogCount(ProgramState& state, const std::filesystem::path& path) {
  auto result = ReadCount(path, state.DataLogPath, state.DataLogCount);
  // Counts outside 1..kMaxDataLogs, negative ones included, become 0 while the read's result is
  // returned unchanged, so a count over the maximum reads as success with no logs.
  if (state.DataLogCount < 1 || state.DataLogCount > kMaxDataLogs) state.DataLogCount = 0;
  return result;
}

LoadResult ReadExceedanceLogCount(ProgramState& state) {
  return ReadExceedanceLogCount(state, state.Chooser.path());
}

LoadResult ReadExceedanceLogCount(ProgramState& state, const std::filesystem::path& path) {
  return ReadCount(path, state.ExceedanceLogPath, state.ExceedanceLogCount);
}

LoadResult ReadFaultLogCount(ProgramState& state) { return ReadFaultLogCount(state, state.Chooser.path()); }

LoadResult ReadFaultLogCount(ProgramState& state, const std::filesystem::path& path) {
  return ReadCount(path, state.FaultLogPath, state.FaultLogCount);
}

LoadResult ReadTrendLogCount(ProgramState& state) { return ReadTrendLogCount(state, state.Chooser.path()); }

LoadResult ReadTrendLogCount(ProgramState& state, const std::filesystem::path& path) {
  return ReadCount(path, state.TrendLogPath, state.TrendLogCount);
}

LoadResult LoadDataLog(const ProgramState& state, Dialogs& dialogs, DataLogRecord& current) {
  return Load(state.DataLogPath, state.DataLogNumber, dialogs, current);
}

LoadResult LoadExceedanceLog(const ProgramState& state, Dialogs& dialogs, ExceedanceRecord& current) {
  auto result = Load(state.ExceedanceLogPath, state.ExceedanceLogNumber, dialogs, current);
  // Only a successful load is checked, so a failure shows no type message for the record it left
  // unchanged.
  if (result) ShowUnknownExceedanceType(dialogs, current);
  return result;
}

void ShowUnknownExceedanceType(Dialogs& dialogs, const ExceedanceRecord& record) {
  if (!FindExceedanceType(record.typeCode)) dialogs.message(kUnknownExceedanceTypeMessage);
}

LoadResult LoadFaultLog(const ProgramState& state, Dialogs& dialogs, FaultRecord& current) {
  return Load(state.FaultLogPath, state.FaultLogNumber, dialogs, current);
}

LoadResult LoadTrendLog(const ProgramState& state, Dialogs& dialogs, TrendRecord& current) {
  return Load(state.TrendLogPath, state.TrendLogNumber, dialogs, current);
}

}  // namespace tavo
