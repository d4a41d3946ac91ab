#pragma once
// The HECTM standard file read by the engine maker's trend monitoring software: one
// fixed-column 77-byte text record (CR LF included) per trend log, no header.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/logs/common/log_file_read.h"
#include "core/logs/flight/trend_record.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"

namespace tavo {

inline constexpr std::size_t kHectmRecordSize = 77;
inline constexpr std::string_view kHectmStandardFileName = "hectm.std";

// The record of one trend log, exactly kHectmRecordSize characters.
std::string HectmStandardRecord(const TrendRecord& trend);

// Writes the record of every log of `trendFile` into `outFile`, always created afresh (record n at
// offset (n - 1) x 77; a file of no logs gives an empty file). The trend path, count and
// log number go to `state`, the last log read stays in `current`. A trend file that cannot
// be read, one holding fewer logs than it counts, or an output file that cannot be written
// is reported through the result; the records read before are still written.
LoadResult WriteHectmStandardFile(ProgramState& state, Dialogs& dialogs, TrendRecord& current,
                                  const std::filesystem::path& trendFile, const std::filesystem::path& outFile);

}  // namespace tavo
