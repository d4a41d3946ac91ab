#pragma once
// The one way the program writes a file it keeps (raw downloads, aircraft copies, upload
// files, the user file, archive trees, text files). The new content goes into a temporary
// file with a unique name beside the target, created exclusively and never through a
// symbolic link; every write is checked; file and directory are flushed to disk; then the
// temporary file is renamed over the target. A crash leaves the old file or the new one,
// never a torn one, and a failure leaves the old file as it was.

#include <cstdint>
#include <filesystem>
#include <span>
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

enum class FileAccess { Shared, OwnerOnly };  // 0644 or 0600

FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                    FileAccess access = FileAccess::Shared);
FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                    FileAccess access = FileAccess::Shared);
// Makes `target` a copy of `source`, read whole and written as above.
FileWriteResult CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                                   FileAccess access = FileAccess::Shared);
// Flushes a directory's entries (new, renamed or removed files) to disk.
FileWriteResult SyncDirectory(const std::filesystem::path& directory);
// True when `path` itself is a symbolic link (not followed).
bool IsSymbolicLink(const std::filesystem::path& path);

}  // namespace tavo
