/*
 * Opens and writes one growing file through a raw descriptor. open takes the file's directory from
 * OpenDirectoryOfFile and creates the file relative to it without following a link. write, sync
 * and close each answer a FileWriteResult that names the file. Each system write is preceded by a
 * check with InjectedWriteFault, so tests can make it fail.
 */
#include "core/files/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/files/write_fault.h"

namespace tavo {
namespace {

// ELOOP comes from O_NOFOLLOW meeting a symbolic link at the final name; it gets the shared
// refusal text rather than strerror's.
FileWriteResult Failure(const std::filesystem::path& path, int error) {
  if (error == ELOOP) return {path, std::string(kSymbolicLinkRefusal)};
  return {path, std::strerror(error)};
}

int OpenFlags(OutputFile::Mode mode) {
  const int common = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  switch (mode) {
    case OutputFile::Mode::CreateNew:
      return common | O_EXCL;
    case OutputFile::Mode::Truncate:
      return common | O_TRUNC;
    case OutputFile::Mode::Append:
      return common | O_APPEND;
  }
  return common;
}

}  // namespace

FileWriteResult OutputFile::open(const std::filesystem::path& path, Mode mode) {
  // Any earlier file is closed first, so one object holds at most one descriptor; path_ is set
  // before any failure so later results name this file.
  close();
  path_ = path;
  OpenDirectory directory;
  if (auto opened = OpenDirectoryOfFile(path, directory); !opened) return opened;
  // The name is resolved against the opened directory, so no linked folder on the way is followed;
  // 0644 applies only when the file is created.
  fd_ = ::openat(directory.fd(), path.filename().c_str(), OpenFlags(mode), 0644);
  if (fd_ < 0) return Failure(path, errno);
  return {path, {}};
}

FileWriteResult OutputFile::write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return Failure(path_, EBADF);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Checked for the remaining bytes each round, so a limit of 4 left fails a 10-byte write with
    // ENOSPC before any byte goes out.
    if (const int injected = InjectedWriteFault(bytes.size() - done)) return Failure(path_, injected);
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure(path_, errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return {path_, {}};
}

FileWriteResult OutputFile::write(std::string_view bytes) {
  return write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

FileWriteResult OutputFile::sync() {
  if (fd_ < 0) return Failure(path_, EBADF);
  // A descriptor that cannot be flushed (EINVAL) counts as success.
  if (::fsync(fd_) != 0 && errno != EINVAL) return Failure(path_, errno);
  return {path_, {}};
}

FileWriteResult OutputFile::close() {
  if (fd_ < 0) return {path_, {}};
  const int result = ::close(fd_);
  fd_ = -1;
  // fd_ is cleared before the check, so a failed close is never retried; EINTR counts as success.
  if (result != 0 && errno != EINTR) return Failure(path_, errno);
  return {path_, {}};
}

}  // namespace tavo
