#pragma once
// The records of a log file, each as its raw bytes: the flight log types hold a count and
// that many records back to back, the cumulative and setup files one record.

#include <filesystem>
#include <string>
#include <vector>

#include "core/history/log_kind.h"
#include "core/logs/common/byte_io.h"
#include "core/logs/common/log_file_read.h"

namespace tavo {

struct LogFileRecords {
  LogKind kind = LogKind::Data;
  std::vector<Bytes> records;  // in file order
  std::size_t missing = 0;     // logs the count names that the file is too short to hold
};

// How many logs a flight log file of `kind` holds: its stored count, as far as a file of
// `fileSize` bytes holds them whole; none when the count is below 1 or above the kind's most.
std::size_t LogsHeld(LogKind kind, std::int16_t storedCount, std::uint64_t fileSize);

// Splits the bytes of a whole file of `kind`. A flight log file gives the records LogsHeld
// names; a count below 0 (a damaged file) and a cumulative or setup file shorter than its
// record are errors.
LoadResult SplitLogFile(LogKind kind, const Bytes& file, LogFileRecords& out, const std::string& name);

// Reads the file at `path` (its kind from its name unless given) and splits it.
LoadResult ReadLogFileRecords(const std::filesystem::path& path, LogFileRecords& out);
LoadResult ReadLogFileRecords(const std::filesystem::path& path, LogKind kind, LogFileRecords& out);

}  // namespace tavo
