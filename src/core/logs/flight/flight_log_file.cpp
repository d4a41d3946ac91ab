/*
 * Reads and writes whole flight log files: it reads the part of a file its count addresses into a
 * LogFileImage, or cuts the same part from bytes already in memory, builds the failure messages
 * shared by the log readers, and writes a file whole. The read size is capped by both the file
 * size and the count, so neither a huge file nor a short one changes how much is read beyond what
 * the count addresses.
 */
#include "core/logs/flight/flight_log_file.h"

#include <algorithm>
#include <new>

#include "core/files/safe_file.h"

namespace tavo {
namespace {

// The bytes the count and `count` records address; a count below 0 addresses the count only.
std::uint64_t AddressedSize(std::size_t recordSize, std::int16_t count) {
  // A negative count is clamped to 0: count -1 with 78-byte records addresses 2 bytes, count 3
  // addresses 2 + 3 x 78 = 236.
  return kLogCountSize + static_cast<std::uint64_t>(std::max<std::int16_t>(count, 0)) * recordSize;
}

}  // namespace

LoadResult NoSuchLogNumber(const std::filesystem::path& path, int n) {
  return LoadResult::failure("There is no log number " + std::to_string(n) + " in\n" + path.string());
}

LoadResult ReadLogFileImage(const std::filesystem::path& path, std::size_t recordSize, std::int16_t count,
                            LogFileImage& out) {
  std::error_code ec;
  const std::uint64_t size = std::filesystem::file_size(path, ec);
  out.path = path;
  out.bytes.clear();
  // out.path is set and out.bytes emptied before either return. When the size cannot be found, a
  // zero-length read is made so that the result carries the read's own failure message.
  if (ec) return ReadFileRange(path, 0, 0, out.bytes);  // its message says why
  try {
    // The smaller of file size and addressed size is read, so a file shorter than its count gets
    // only what it has; ReadLogRecord then reports the missing logs one by one through
    // LogFileTooShort.
    return ReadFileRange(path, 0, static_cast<std::size_t>(std::min(size, AddressedSize(recordSize, count))), out.bytes);
  } catch (const std::bad_alloc&) {
    return LoadResult::failure("Not enough memory to read the log file:\n" + path.string());
  }
}

LogFileImage LogFileImageOf(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                            std::size_t recordSize, std::int16_t count) {
  // The same cap as ReadLogFileImage, applied to the given bytes, which are then copied into the
  // image.
  const auto addressed = bytes.first(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), AddressedSize(recordSize, count))));
  return {path, Bytes(addressed.begin(), addressed.end())};
}

LoadResult LogFileTooShort(const LogFileImage& file, std::uint64_t needed) {
  return LoadResult::failure("Log file is too short:\n" + file.path.string() + "\nholds " +
                             std::to_string(file.bytes.size()) + " bytes, " + std::to_string(needed) +
                             " are needed");
}

LoadResult DamagedLogCount(const std::filesystem::path& path, std::int16_t count) {
  return LoadResult::failure("Log file is damaged:\n" + path.string() + "\nits log count reads " + std::to_string(count));
}

bool WriteWholeFile(const std::filesystem::path& path, const Bytes& bytes) {
  // Only the success of the atomic write is kept; its message is dropped.
  return WriteFileAtomically(path, bytes).ok();
}

}  // namespace tavo
