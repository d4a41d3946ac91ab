#pragma once
// Directories the program writes into, opened so that nothing inside a program directory is
// written through a linked folder: below it each component is opened on its own without
// following a symbolic link, and a link on the way is refused. A folder outside it (one the
// user names: a PDF or CSV folder, an archive drive) is opened as named and may be a link, as
// may the program directory itself.

#include <filesystem>

#include "core/files/file_write_result.h"

namespace tavo {

// Marks `root` as a program directory for the rest of the run (the program's start-up does
// this for its own).
void ProtectProgramDirectory(const std::filesystem::path& root);

// An open directory descriptor, closed with it.
class OpenDirectory {
 public:
  OpenDirectory() = default;
  ~OpenDirectory();
  OpenDirectory(OpenDirectory&& other) noexcept : fd_(other.release()) {}
  OpenDirectory& operator=(OpenDirectory&& other) noexcept;

  int fd() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  void reset(int fd = -1);
  int release();

 private:
  int fd_ = -1;
};

// Opens `directory` to write files into it, as said above. On failure the result names the
// linked folder ("<path>: is a symbolic link; ...") or gives the system's reason.
FileWriteResult OpenDirectoryForWriting(const std::filesystem::path& directory, OpenDirectory& opened);

// Opens the directory of `file` the same way, to write `file` into it. A linked folder on the
// way is named in the result; any other failure is reported for `file`.
FileWriteResult OpenDirectoryOfFile(const std::filesystem::path& file, OpenDirectory& opened);

// Creates the directory `directory` (its parent must exist) the same way; an existing directory
// is success.
FileWriteResult MakeDirectory(const std::filesystem::path& directory);

}  // namespace tavo
