#pragma once
// The one way the program writes a file it keeps (raw downloads, aircraft copies, upload
// files, the user file, archive trees, text files). The new content goes into a temporary
// file with a unique name beside the target, created exclusively and never through a
// symbolic link (nor through a linked folder inside the program directory, see
// link_free_directory.h); every write is checked; file and directory are flushed to disk; then the
// temporary file is renamed over the target. A crash leaves the old file or the new one,
// never a torn one, and a failure leaves the old file as it was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/files/file_write_result.h"
#include "core/files/link_free_directory.h"

namespace tavo {

enum class FileAccess { Shared, OwnerOnly, Program };  // 0644, 0600 or 0755 (a program others start)

FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                    FileAccess access = FileAccess::Shared);
FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                    FileAccess access = FileAccess::Shared);
// Makes `target` a copy of `source`, streamed through a fixed buffer and written as above.
FileWriteResult CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                                   FileAccess access = FileAccess::Shared);
// A new file written whole and flushed under a temporary name beside its target, not yet in
// place: several files can be prepared before any of them replaces its old version, so that
// a failure part-way changes none of them. Removed unless committed. The temporary file stays
// locked until then, which tells it from one a killed run left (leftover_temporaries.h);
// those in the target's directory are removed before the new one is made.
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
  friend FileWriteResult PrepareFileCopy(const std::filesystem::path& source, const std::filesystem::path& target,
                                         PreparedFile& prepared, FileAccess access);
  // Makes the temporary file and has `fill` write its content into the open descriptor.
  FileWriteResult prepareWith(const std::filesystem::path& target, FileAccess access,
                              const std::function<FileWriteResult(int fd)>& fill);

  // Throws away a prepared file not committed.
  void discard();

  std::filesystem::path target_;
  OpenDirectory directory_;    // the target's directory, opened once for the whole write
  std::string temporaryName_;  // in that directory
  int lock_ = -1;              // holds the temporary file's lock

};

// Prepares a copy of `source` for `target`, streamed through a fixed buffer (memory does not
// grow with the file).
FileWriteResult PrepareFileCopy(const std::filesystem::path& source, const std::filesystem::path& target,
                                PreparedFile& prepared, FileAccess access = FileAccess::Shared);

// Flushes a directory's entries (new, renamed or removed files) to disk.
FileWriteResult SyncDirectory(const std::filesystem::path& directory);
// True when `path` itself is a symbolic link (not followed).
bool IsSymbolicLink(const std::filesystem::path& path);
// True when an entry of any kind is at `path`, a dangling link included (links not followed).
bool EntryExists(const std::filesystem::path& path);

}  // namespace tavo
