#pragma once
// When a file was last written, as a point in time to the second.

#include <chrono>
#include <filesystem>
#include <optional>

namespace tavo {

// Nothing when the file cannot be examined.
inline std::optional<std::chrono::sys_seconds> FileModifiedAt(const std::filesystem::path& file) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
}

}  // namespace tavo
