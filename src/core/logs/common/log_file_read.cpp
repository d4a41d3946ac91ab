/*
 * Reads fixed byte ranges of log files into a Bytes buffer. A missing file is reported as notFound
 * and every other problem as a failure with a message. ReadFileRange checks the file's size before
 * opening it, so a request past the end is refused before anything is read. ReadLogCount uses it
 * for the two-byte count at offset 0.
 */
#include "core/logs/common/log_file_read.h"

#include <fstream>
#include <system_error>

namespace tavo {

LoadResult ReadFileRange(const std::filesystem::path& path, std::uint64_t offset, std::size_t size,
                         Bytes& out) {
  std::error_code ec;
  // With an error code, a status that cannot be read yields false, so it is also reported as not
  // found.
  if (!std::filesystem::is_regular_file(path, ec))
    return LoadResult::notFound("Log file not found:\n" + path.string());
  const std::uint64_t length = std::filesystem::file_size(path, ec);
  if (ec) return LoadResult::failure("Log file cannot be read:\n" + path.string());
  // The message gives both the file's length and the number of bytes the request needs.
  if (length < offset + size)
    return LoadResult::failure("Log file is too short:\n" + path.string() + "\nholds " +
                               std::to_string(length) + " bytes, " + std::to_string(offset + size) +
                               " are needed");
  std::ifstream in(path, std::ios::binary);
  // The bytes are read into a local buffer and moved into `out` only after a complete read, so
  // `out` is unchanged on any failure.
  Bytes bytes(size);
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in) return LoadResult::failure("Log file cannot be read:\n" + path.string());
  out = std::move(bytes);
  return LoadResult::success();
}

LoadResult ReadLogCount(const std::filesystem::path& path, std::int16_t& count) {
  Bytes bytes;
  if (auto result = ReadFileRange(path, 0, 2, bytes); !result) return result;
  ByteReader in(bytes);
  count = in.i16();
  return LoadResult::success();
}

}  // namespace tavo
