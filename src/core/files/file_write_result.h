#pragma once
// The outcome of writing (or reading for a copy) one file: its path and, on failure, the
// system's reason.

#include <filesystem>
#include <string>
#include <string_view>

namespace tavo {

struct FileWriteResult {
  std::filesystem::path path;  // the file written, or the one that could not be
  std::string reason;          // empty on success, else the system's reason

  bool ok() const { return reason.empty(); }
  explicit operator bool() const { return ok(); }
  // "<path>: <reason>", for messages.
  std::string message() const;
};

// The reason given for a file the program will not write because it is a symbolic link.
inline constexpr std::string_view kSymbolicLinkRefusal = "is a symbolic link; the program does not write through links";

}  // namespace tavo
