#pragma once
// Reading a record out of a log file. A missing file, or one too short for the record asked
// for, is reported with a message to show; nothing is ever read past the end of a file.

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/logs/common/byte_io.h"

namespace tavo {

struct LoadResult {
  bool ok = true;
  std::string message;  // what to tell the user when not ok
  bool missing = false;  // the file is not there at all
  std::string written;   // a writer's success: the file it wrote, to tell the user where

  static LoadResult success() { return {}; }
  static LoadResult failure(std::string message) { return {false, std::move(message), false, {}}; }
  static LoadResult notFound(std::string message) { return {false, std::move(message), true, {}}; }
  explicit operator bool() const { return ok; }
};

// Reads exactly `size` bytes at `offset` of `path` into `out`.
LoadResult ReadFileRange(const std::filesystem::path& path, std::uint64_t offset, std::size_t size,
                         Bytes& out);

// Reads one record of `Record::kSize` bytes at `offset` into `out`; `out` is left as it was
// when the file is missing or too short.
template <class Record>
LoadResult ReadRecordAt(const std::filesystem::path& path, std::uint64_t offset, Record& out) {
  Bytes bytes;
  if (auto result = ReadFileRange(path, offset, Record::kSize, bytes); !result) return result;
  out = Record::decode(bytes);
  return LoadResult::success();
}

// Reads the 16-bit signed little-endian log count at offset 0 of a flight log file.
LoadResult ReadLogCount(const std::filesystem::path& path, std::int16_t& count);

}  // namespace tavo
