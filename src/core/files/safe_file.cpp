#include "core/files/safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "core/files/file_blocks.h"
#include "core/files/leftover_temporaries.h"
#include "core/files/write_fault.h"

namespace tavo {
namespace fs = std::filesystem;
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

FileWriteResult Failed(const fs::path& path, std::string reason) { return {path, std::move(reason)}; }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int& error) {
  std::size_t done = 0;
  while (done < size) {
    if ((error = InjectedWriteFault(size - done)) != 0) return false;
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Six letters or digits, as mkstemp would put in place of its XXXXXX.
std::string UniqueSuffix() {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kLetters[random() % kLetters.size()];
  return suffix;
}

// Flushes the entries of the open directory `fd` (`directory` names it in a failure).
FileWriteResult SyncOpenDirectory(int fd, const fs::path& directory) {
  if (const int injected = InjectedStepFault(FileStep::DirectorySync)) return Failed(directory, ErrnoText(injected));
  // Some file systems cannot flush a directory; the rename itself has still happened.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return Failed(directory, ErrnoText(errno));
  return {directory, {}};
}

// Locks the new temporary file `fd`, named `name` in the open directory `directoryFd`, against
// the removal of leftovers. False when a removal got to it first (the name no longer leads to
// it), so that another name is taken.
bool LockTemporary(int fd, int directoryFd, const std::string& name) {
  if (::flock(fd, LOCK_EX) != 0) return true;  // a file system without locks: nothing to race with
  struct stat opened {}, named {};
  return ::fstat(fd, &opened) == 0 && ::fstatat(directoryFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
}

}  // namespace

std::string FileWriteResult::message() const { return path.string() + ": " + reason; }

bool IsSymbolicLink(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool EntryExists(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

FileWriteResult SyncDirectory(const fs::path& directory) {
  OpenDirectory opened;
  opened.reset(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened.isOpen()) return Failed(directory, ErrnoText(errno));
  return SyncOpenDirectory(opened.fd(), directory);
}

PreparedFile::~PreparedFile() { discard(); }

void PreparedFile::discard() {
  if (!temporaryName_.empty()) ::unlinkat(directory_.fd(), temporaryName_.c_str(), 0);
  temporaryName_.clear();
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
}

FileWriteResult PreparedFile::prepare(const fs::path& target, std::span<const std::uint8_t> bytes, FileAccess access) {
  return prepareWith(target, access, [&](int fd) -> FileWriteResult {
    int error = 0;
    if (!WriteAll(fd, bytes.data(), bytes.size(), error)) return Failed(target, ErrnoText(error));
    return {target, {}};
  });
}

FileWriteResult PreparedFile::prepareWith(const fs::path& target, FileAccess access,
                                          const std::function<FileWriteResult(int fd)>& fill) {
  discard();
  target_ = target;
  if (auto opened = OpenDirectoryOfFile(target, directory_); !opened) return opened;
  const std::string name = target.filename().string();
  RemoveLeftoverTemporaries(directory_.fd());
  struct stat st {};
  if (::fstatat(directory_.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
    return Failed(target, std::string(kSymbolicLinkRefusal));
  // Created exclusively (O_EXCL) in the opened directory, so a link planted at the name is never
  // followed.
  int fd = -1;
  std::string temporary;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = "." + name + ".tmp-" + UniqueSuffix();
    fd = ::openat(directory_.fd(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
    if (fd >= 0 && !LockTemporary(fd, directory_.fd(), temporary)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return Failed(target, ErrnoText(errno));
  // The lock lives on in a second descriptor, so that closing the first still reports the
  // file's write errors.
  lock_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  FileWriteResult result{target, {}};
  const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : access == FileAccess::Program ? 0755 : 0644;
  if (::fchmod(fd, mode) != 0) result = Failed(target, ErrnoText(errno));
  if (result) result = fill(fd);
  if (result && ::fsync(fd) != 0) result = Failed(target, ErrnoText(errno));
  if (::close(fd) != 0 && result) result = Failed(target, ErrnoText(errno));
  if (!result) {
    ::unlinkat(directory_.fd(), temporary.c_str(), 0);
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
    return result;
  }
  temporaryName_ = temporary;
  return {target, {}};
}

FileWriteResult PreparedFile::commit() {
  if (temporaryName_.empty()) return Failed(target_, "nothing was prepared");
  if (const int injected = InjectedStepFault(FileStep::Rename)) return Failed(target_, ErrnoText(injected));
  const std::string name = target_.filename().string();
  if (::renameat(directory_.fd(), temporaryName_.c_str(), directory_.fd(), name.c_str()) != 0)
    return Failed(target_, ErrnoText(errno));
  temporaryName_.clear();
  discard();
  if (auto synced = SyncOpenDirectory(directory_.fd(), target_.parent_path()); !synced)
    return Failed(target_, synced.reason);
  return {target_, {}};
}

FileWriteResult WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes, FileAccess access) {
  PreparedFile file;
  if (auto prepared = file.prepare(target, bytes, access); !prepared) return prepared;
  return file.commit();
}

FileWriteResult WriteFileAtomically(const fs::path& target, std::string_view bytes, FileAccess access) {
  return WriteFileAtomically(
      target, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), access);
}

FileWriteResult PrepareFileCopy(const fs::path& source, const fs::path& target, PreparedFile& prepared,
                                FileAccess access) {
  // The source is opened before anything is made beside the target.
  if (::access(source.c_str(), R_OK) != 0) return Failed(source, ErrnoText(errno));
  return prepared.prepareWith(target, access, [&](int fd) -> FileWriteResult {
    FileWriteResult written{target, {}};
    const FileWriteResult read = ReadInBlocks(source, [&](std::span<const std::uint8_t> block) {
      int error = 0;
      if (!WriteAll(fd, block.data(), block.size(), error)) written = Failed(target, ErrnoText(error));
      return written.ok();
    });
    return read ? written : read;
  });
}

FileWriteResult CopyFileAtomically(const fs::path& source, const fs::path& target, FileAccess access) {
  PreparedFile file;
  if (auto prepared = PrepareFileCopy(source, target, file, access); !prepared) return prepared;
  return file.commit();
}

}  // namespace tavo
