#include "core/logs/flight/flight_log_file.h"

#include <fstream>

namespace tavo {

LoadResult NoSuchLogNumber(const std::filesystem::path& path, int n) {
  return LoadResult::failure("There is no log number " + std::to_string(n) + " in\n" + path.string());
}

LoadResult ReadLogFileImage(const std::filesystem::path& path, LogFileImage& out) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  out.path = path;
  out.bytes.clear();
  if (ec) return ReadFileRange(path, 0, 0, out.bytes);  // its message says why
  return ReadFileRange(path, 0, static_cast<std::size_t>(size), out.bytes);
}

LoadResult LogFileTooShort(const LogFileImage& file, std::uint64_t needed) {
  return LoadResult::failure("Log file is too short:\n" + file.path.string() + "\nholds " +
                             std::to_string(file.bytes.size()) + " bytes, " + std::to_string(needed) +
                             " are needed");
}

bool WriteWholeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

}  // namespace tavo
