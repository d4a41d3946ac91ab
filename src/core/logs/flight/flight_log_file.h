#pragma once
// The file of a flight log type as the download leaves it: a signed 16-bit count, then the
// records back to back. Log n (1-based) lies at offset 2 + (n - 1) x record size.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/logs/common/byte_io.h"
#include "core/logs/common/log_file_read.h"

namespace tavo {

inline constexpr std::size_t kLogCountSize = 2;

inline std::uint64_t LogRecordOffset(int n, std::size_t recordSize) {
  return kLogCountSize + static_cast<std::uint64_t>(n - 1) * recordSize;
}

// The bytes of a whole log file: `count` (the number of records unless given), then the records.
template <class Record>
Bytes EncodeLogFile(const std::vector<Record>& records, std::int16_t count) {
  Bytes bytes;
  bytes.reserve(kLogCountSize + records.size() * Record::kSize);
  ByteWriter(bytes).i16(count);
  for (const auto& r : records) {
    Bytes one = r.encode();
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

template <class Record>
Bytes EncodeLogFile(const std::vector<Record>& records) {
  return EncodeLogFile(records, static_cast<std::int16_t>(records.size()));
}

LoadResult NoSuchLogNumber(const std::filesystem::path& path, int n);

// Reads log n of the file at `path` into `out`; `out` is left as it was when the file is
// missing, too short for log n, or n is below 1.
template <class Record>
LoadResult ReadLogRecord(const std::filesystem::path& path, int n, Record& out) {
  if (n < 1) return NoSuchLogNumber(path, n);
  return ReadRecordAt(path, LogRecordOffset(n, Record::kSize), out);
}

// The part of a log file its count can address, read at once, so that a run through all its
// logs opens it once. A file of any size costs at most its count's records in memory.
struct LogFileImage {
  std::filesystem::path path;
  Bytes bytes;
};

// Reads the count and at most `count` records of `recordSize` bytes (fewer when the file is
// shorter); what lies beyond is not read.
LoadResult ReadLogFileImage(const std::filesystem::path& path, std::size_t recordSize, std::int16_t count,
                            LogFileImage& out);
// The same image of a log file whose bytes are already in memory (`path` names it in messages).
LogFileImage LogFileImageOf(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                            std::size_t recordSize, std::int16_t count);
LoadResult LogFileTooShort(const LogFileImage& file, std::uint64_t needed);
// A flight log file whose count is below 0: damaged, not a file without logs.
LoadResult DamagedLogCount(const std::filesystem::path& path, std::int16_t count);

// The same as reading log n from the file on disk.
template <class Record>
LoadResult ReadLogRecord(const LogFileImage& file, int n, Record& out) {
  if (n < 1) return NoSuchLogNumber(file.path, n);
  const std::uint64_t offset = LogRecordOffset(n, Record::kSize);
  if (file.bytes.size() < offset + Record::kSize) return LogFileTooShort(file, offset + Record::kSize);
  out = Record::decode(std::span(file.bytes).subspan(offset, Record::kSize));
  return LoadResult::success();
}

// Writes bytes as a whole file, replacing what was there. False when it cannot be written.
bool WriteWholeFile(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace tavo
