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

// The reason given for a file the program will not write because it is a symbolic link.
inline constexpr std::string_view kSymbolicLinkRefusal = "is a symbolic link; the program does not write through links";

enum class FileAccess { Shared, OwnerOnly };  // 0644 or 0600

FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                    FileAccess access = FileAccess::Shared);
FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                    FileAccess access = FileAccess::Shared);
// Makes `target` a copy of `source`, read whole and written as above.
FileWriteResult CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                                   FileAccess access = FileAccess::Shared);
// A new file written whole and flushed under a temporary name beside its target, not yet in
// place: several files can be prepared before any of them replaces its old version, so that
// a failure part-way changes none of them. Removed unless committed.
class PreparedFile {
 public:
  PreparedFile() = default;
  ~PreparedFile();
  PreparedFile(const PreparedFile&) = delete;
  PreparedFile& operator=(const PreparedFile&) = delete;

  // Writes `bytes` for `target`; the target itself is not touched.
  FileWriteResult prepare(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                          FileAccess access = FileAccess::Shared);
  // Renames the prepared file over its target and flushes the directory.
  FileWriteResult commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
};

// Prepares a copy of `source` for `target`.
FileWriteResult PrepareFileCopy(const std::filesystem::path& source, const std::filesystem::path& target,
                                PreparedFile& prepared, FileAccess access = FileAccess::Shared);

// Flushes a directory's entries (new, renamed or removed files) to disk.
FileWriteResult SyncDirectory(const std::filesystem::path& directory);
// True when `path` itself is a symbolic link (not followed).
bool IsSymbolicLink(const std::filesystem::path& path);
// True when an entry of any kind is at `path`, a dangling link included (links not followed).
bool EntryExists(const std::filesystem::path& path);

}  // namespace tavo
