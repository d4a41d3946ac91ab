#include "core/files/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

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
  if (const int injected = InjectedStepFault(FileStep::DirectorySync)) return Failed(directory, ErrnoText(injected));
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failed(directory, ErrnoText(errno));
  const int result = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  // Some file systems cannot flush a directory; the rename itself has still happened.
  if (result != 0 && error != EINVAL && error != EROFS) return Failed(directory, ErrnoText(error));
  return {directory, {}};
}

PreparedFile::~PreparedFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

FileWriteResult PreparedFile::prepare(const fs::path& target, std::span<const std::uint8_t> bytes, FileAccess access) {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  target_ = target;
  if (IsSymbolicLink(target)) return Failed(target, std::string(kSymbolicLinkRefusal));
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string pattern = (directory / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  // mkostemp creates the file exclusively (O_EXCL), so a link planted at the name is never followed.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return Failed(target, ErrnoText(errno));
  const fs::path temporary = pattern;
  int error = 0;
  bool good = ::fchmod(fd, access == FileAccess::OwnerOnly ? 0600 : 0644) == 0 || ((error = errno), false);
  good = good && WriteAll(fd, bytes.data(), bytes.size(), error);
  good = good && (::fsync(fd) == 0 || ((error = errno), false));
  if (::close(fd) != 0 && good) {
    error = errno;
    good = false;
  }
  if (!good) {
    ::unlink(temporary.c_str());
    return Failed(target, ErrnoText(error));
  }
  temporary_ = temporary;
  return {target, {}};
}

FileWriteResult PreparedFile::commit() {
  if (temporary_.empty()) return Failed(target_, "nothing was prepared");
  if (const int injected = InjectedStepFault(FileStep::Rename)) return Failed(target_, ErrnoText(injected));
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Failed(target_, ErrnoText(errno));
  temporary_.clear();
  const fs::path directory = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  if (auto synced = SyncDirectory(directory); !synced) return Failed(target_, synced.reason);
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
  std::ifstream in(source, std::ios::binary);
  if (!in) return Failed(source, ErrnoText(errno ? errno : ENOENT));
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return Failed(source, "read error");
  return prepared.prepare(target, bytes, access);
}

FileWriteResult CopyFileAtomically(const fs::path& source, const fs::path& target, FileAccess access) {
  PreparedFile file;
  if (auto prepared = PrepareFileCopy(source, target, file, access); !prepared) return prepared;
  return file.commit();
}

}  // namespace tavo
