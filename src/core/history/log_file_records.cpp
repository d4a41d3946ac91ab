/*
 * Turns a log file on disk into its records as raw byte blocks. ReadLogFileRecords takes the kind
 * as given or from the file name, reads only the bytes that kind can use, and passes them to
 * SplitLogFile. For a counted kind, SplitLogFile reads the leading 16-bit count, asks LogsHeld how
 * many whole records fit, and copies each one out in file order. SplitLogFile resets `out` before
 * any check, so when it fails `out` is left empty with its kind set.
 */
#include "core/history/log_file_records.h"

#include <algorithm>
#include <limits>

#include "core/logs/flight/flight_log_file.h"

namespace tavo {

// Takes the smaller of the stored count and the number of whole records after the count field. For
// example, a count of 10 with room for 3.5 records gives 3. A count of 0, a negative count, a
// count above maxCount, or a file shorter than the count field all give 0.
std::size_t LogsHeld(LogKind kind, std::int16_t storedCount, std::uint64_t fileSize) {
  const LogKindInfo& info = InfoOf(kind);
  if (storedCount < 1 || storedCount > info.maxCount || fileSize < kLogCountSize) return 0;
  return static_cast<std::size_t>(
      std::min<std::uint64_t>(static_cast<std::uint64_t>(storedCount), (fileSize - kLogCountSize) / info.recordSize));
}

LoadResult SplitLogFile(LogKind kind, const Bytes& file, LogFileRecords& out, const std::string& name) {
  const LogKindInfo& info = InfoOf(kind);
  out.kind = kind;
  out.records.clear();
  out.missing = 0;
  std::size_t first = 0;
  std::size_t count = 1;
  if (info.counted) {
    // A counted file shorter than the count field fails before the reader touches it.
    if (file.size() < kLogCountSize) return LoadResult::failure(name + " holds no log count");
    ByteReader in(file);
    const std::int16_t stored = in.i16();
    // The count is signed, so a negative value marks a damaged file. A count of 0 is not an error
    // and yields no records.
    if (stored < 0) return DamagedLogCount(name, stored);
    count = LogsHeld(kind, stored, file.size());
    // With the largest possible size, LogsHeld returns the stored count whenever it is in range.
    // So `missing` is the logs named but cut off: 10 stored with 3 held gives 7. A count above
    // maxCount gives 0 for both calls, so no records and none missing.
    out.missing = LogsHeld(kind, stored, std::numeric_limits<std::uint64_t>::max()) - count;
    first = kLogCountSize;
  } else if (file.size() < info.recordSize) {
    return LoadResult::failure(name + " is too short for a " + std::string(info.title));
  }
  out.records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Every offset stays inside `file`: the count never exceeds the records LogsHeld found room
    // for, and an uncounted file has one record at offset 0 after its size check.
    const auto begin = file.begin() + static_cast<std::ptrdiff_t>(first + i * info.recordSize);
    out.records.emplace_back(begin, begin + static_cast<std::ptrdiff_t>(info.recordSize));
  }
  return LoadResult::success();
}

LoadResult ReadLogFileRecords(const std::filesystem::path& path, LogKind kind, LogFileRecords& out) {
  // Only as far as the largest count of the kind addresses: a damaged file may be huge.
  const LogKindInfo& info = InfoOf(kind);
  LogFileImage image;
  if (info.counted) {
    if (auto read = ReadLogFileImage(path, info.recordSize, static_cast<std::int16_t>(info.maxCount), image); !read)
      return read;
  } else {
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) return LoadResult::failure("Cannot read " + path.string());
    // Reads at most one record. A longer file's tail is ignored, and a shorter file reaches
    // SplitLogFile and fails there.
    if (auto read = ReadFileRange(path, 0, static_cast<std::size_t>(std::min<std::uint64_t>(size, info.recordSize)),
                                  image.bytes);
        !read)
      return read;
  }
  return SplitLogFile(kind, image.bytes, out, path.string());
}

LoadResult ReadLogFileRecords(const std::filesystem::path& path, LogFileRecords& out) {
  const auto kind = LogKindOfFileName(path.filename().string());
  if (!kind)
    return LoadResult::failure(path.string() + " is not a log file (data, xcd, fault, trend, cum or setup; .dn, .bak, .up)");
  return ReadLogFileRecords(path, *kind, out);
}

}  // namespace tavo
