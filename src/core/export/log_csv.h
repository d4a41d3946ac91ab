#pragma once
// The CSV of logs of one type: a header row naming each column with its unit, then the
// logs with the numbers, decimals and texts the views show, dates in ISO 8601. A data log
// gives one row per sample time of each window (the one-hertz channels on the whole
// seconds, empty between); every other type one row per log.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/history/log_kind.h"
#include "core/logs/common/byte_io.h"
#include "core/logs/common/log_file_read.h"

namespace tavo {

std::vector<std::string> CsvColumns(LogKind kind);

// The whole CSV of `records`, numbered from 1; the header alone when there are none.
std::string LogCsv(LogKind kind, std::span<const Bytes> records);

// Writes the CSV of every log of the file at `source` (its kind from its name) to `target`. A
// file shorter than its count gives the CSV of the logs it holds and a failure that says so.
LoadResult WriteLogFileCsv(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace tavo
