#include "core/history/log_file_records.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/logs/flight/flight_log_file.h"

namespace tavo {

LoadResult SplitLogFile(LogKind kind, const Bytes& file, LogFileRecords& out, const std::string& name) {
  const LogKindInfo& info = InfoOf(kind);
  out.kind = kind;
  out.records.clear();
  std::size_t first = 0;
  std::size_t count = 1;
  if (info.counted) {
    if (file.size() < kLogCountSize) return LoadResult::failure(name + " holds no log count");
    ByteReader in(file);
    count = static_cast<std::size_t>(std::max<std::int16_t>(in.i16(), 0));
    first = kLogCountSize;
    count = std::min(count, (file.size() - first) / info.recordSize);
  } else if (file.size() < info.recordSize) {
    return LoadResult::failure(name + " is too short for a " + std::string(info.title));
  }
  out.records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto begin = file.begin() + static_cast<std::ptrdiff_t>(first + i * info.recordSize);
    out.records.emplace_back(begin, begin + static_cast<std::ptrdiff_t>(info.recordSize));
  }
  return LoadResult::success();
}

LoadResult ReadLogFileRecords(const std::filesystem::path& path, LogKind kind, LogFileRecords& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return LoadResult::failure("Cannot read " + path.string());
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return LoadResult::failure("Cannot read " + path.string());
  return SplitLogFile(kind, bytes, out, path.string());
}

LoadResult ReadLogFileRecords(const std::filesystem::path& path, LogFileRecords& out) {
  const auto kind = LogKindOfFileName(path.filename().string());
  if (!kind)
    return LoadResult::failure(path.string() + " is not a log file (data, xcd, fault, trend, cum or setup; .dn, .bak, .up)");
  return ReadLogFileRecords(path, *kind, out);
}

}  // namespace tavo
