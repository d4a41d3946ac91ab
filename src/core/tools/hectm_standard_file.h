#pragma once
// The HECTM standard file read by the engine maker's trend monitoring software: one
// fixed-column 77-byte text record (CR LF included) per trend log, no header.

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/logs/common/log_file_read.h"
#include "core/logs/flight/trend_record.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"

namespace tavo {

inline constexpr std::size_t kHectmRecordSize = 77;
inline constexpr std::string_view kHectmStandardFileName = "hectm.std";

// The record of one trend log, exactly kHectmRecordSize characters.
std::string HectmStandardRecord(const TrendRecord& trend);

// The engine serials of the logs written, per side (engine side 0 left, any other right),
// blanks trimmed.
struct HectmEngineSerials {
  std::array<std::set<std::string>, 2> bySide;
  void note(const TrendRecord& trend);
};

// A left and a right engine serial that differ but read the same in the standard file's six
// serial characters: the trend software takes them for one engine. One line per such pair
// ("PCE-KA2139 (left) and PCE-KA3124 (right) are both PCE-KA"), empty when there is none.
std::vector<std::string> SerialsCutAlike(const HectmEngineSerials& serials);

// Writes the record of every log of `trendFile` into `outFile`, always created afresh (record n at
// offset (n - 1) x 77; a file of no logs gives an empty file). The trend path, count and
// log number go to `state`, the last log read stays in `current`. A trend file that cannot
// be read, one holding fewer logs than it counts, or an output file that cannot be written
// is reported through the result; the records read before are still written. The serials
// of the logs written go to `serials` when given.
LoadResult WriteHectmStandardFile(ProgramState& state, Dialogs& dialogs, TrendRecord& current,
                                  const std::filesystem::path& trendFile, const std::filesystem::path& outFile,
                                  HectmEngineSerials* serials = nullptr);

}  // namespace tavo
