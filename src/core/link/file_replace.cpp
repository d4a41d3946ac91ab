/*
 * Copies one file over another through a sibling file named after the target with ".new" appended.
 * The source is read whole into memory, written and fsynced to that file, closed, renamed over the
 * target, and the directory is then synced so the rename itself reaches the disk. A failure before
 * the rename removes the temporary file and leaves the target as it was.
 */
#include "core/link/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace tavo {
namespace {

bool WriteAllAndSync(int fd, const std::vector<char>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so the loop goes on from where the last call stopped.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ReplaceWithCopy(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return false;
  const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return false;

  // A target "cum.dn" gets the temporary "cum.dn.new" in its own directory, so the rename stays
  // within one directory.
  const std::filesystem::path temporary = target.parent_path() / (target.filename().string() + ".new");
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAllAndSync(fd, bytes);
  const bool closed = ::close(fd) == 0;
  std::error_code ec;
  // The rename is tried only after every byte is written and synced and the descriptor closed
  // without error.
  if (written && closed) std::filesystem::rename(temporary, target, ec);
  if (!written || !closed || ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  // Without this sync the rename might not survive a power loss even though the content did.
  SyncDirectory(target.parent_path());
  return true;
}

}  // namespace tavo
