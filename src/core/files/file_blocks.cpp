#include "core/files/file_blocks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace tavo {
namespace {

// A file open for reading, closed on every way out.
class InputFile {
 public:
  explicit InputFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~InputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  std::size_t size() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  }
  // Fills `buffer` as far as the file goes: the bytes read (fewer only at the end), or -1.
  ssize_t readFull(std::span<std::uint8_t> buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t n = ::read(fd_, buffer.data() + done, buffer.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
  }

 private:
  int fd_;
};

}  // namespace

FileWriteResult ReadInBlocks(const std::filesystem::path& path,
                             const std::function<bool(std::span<const std::uint8_t>)>& take) {
  InputFile in(path);
  if (!in.isOpen()) return {path, std::strerror(errno)};
  // A small file needs no more than its own size (and one byte to see its end).
  const std::size_t size = std::min(kFileBlockSize, in.size() + 1);
  const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  for (;;) {
    const ssize_t n = in.readFull({buffer.get(), size});
    if (n < 0) return {path, std::strerror(errno)};
    if (n == 0 || !take({buffer.get(), static_cast<std::size_t>(n)})) return {path, {}};
  }
}

bool SameFileContents(const std::filesystem::path& a, const std::filesystem::path& b) {
  InputFile other(b);
  if (!other.isOpen()) return false;
  const std::size_t size = std::min(kFileBlockSize, other.size() + 1);
  const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  bool same = true;
  const FileWriteResult read = ReadInBlocks(a, [&](std::span<const std::uint8_t> block) {
    // A block longer than `b` holds is a difference already.
    same = block.size() <= size && other.readFull({buffer.get(), block.size()}) == static_cast<ssize_t>(block.size()) &&
           std::memcmp(buffer.get(), block.data(), block.size()) == 0;
    return same;
  });
  // `b` must end where `a` does.
  std::uint8_t extra = 0;
  return read && same && other.readFull({&extra, 1}) == 0;
}

}  // namespace tavo
