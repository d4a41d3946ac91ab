#pragma once
// A file written piece by piece while it grows (a raw download, the link trace, an appended
// text file). It is opened without following a symbolic link (nor a linked folder inside the
// program directory), every write is checked, and
// the first failure is kept with the file and the system's reason.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "core/files/safe_file.h"

namespace tavo {

class OutputFile {
 public:
  enum class Mode {
    CreateNew,  // the file must not exist yet
    Truncate,   // emptied, or created
    Append,     // written at its end, or created
  };

  OutputFile() = default;
  ~OutputFile() { close(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  FileWriteResult open(const std::filesystem::path& path, Mode mode);
  bool isOpen() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }

  FileWriteResult write(std::span<const std::uint8_t> bytes);
  FileWriteResult write(std::string_view bytes);
  // Flushes the file's content to disk.
  FileWriteResult sync();
  // Closes the file; false with the reason when the close reports a failed write.
  FileWriteResult close();

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace tavo
