#include "core/files/link_free_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace tavo {
namespace fs = std::filesystem;
namespace {

std::mutex gRootsMutex;
std::vector<fs::path> gRoots;

// `path` absolute and without ".", ".." or a trailing separator, for comparing with the roots.
fs::path Normal(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  fs::path normal = (ec ? path : absolute).lexically_normal();
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

// The program directory that holds `directory` and the way from it, when there is one.
std::optional<std::pair<fs::path, fs::path>> ProtectedRoute(const fs::path& directory) {
  const fs::path normal = Normal(directory);
  std::lock_guard lock(gRootsMutex);
  std::optional<std::pair<fs::path, fs::path>> best;
  for (const fs::path& root : gRoots) {
    const fs::path route = normal.lexically_relative(root);
    if (route.empty() || *route.begin() == "..") continue;
    // The deepest root wins (a program directory inside another's tree).
    if (!best || root.native().size() > best->first.native().size()) best.emplace(root, route);
  }
  return best;
}

FileWriteResult Refused(const fs::path& path, int error) {
  struct stat st {};
  if (error == ELOOP || (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)))
    return {path, std::string(kSymbolicLinkRefusal)};
  return {path, std::strerror(error)};
}

// Opens `name` below `parent` as a directory, never following a link; with `create` a missing
// one is made first.
FileWriteResult Step(OpenDirectory& walk, const fs::path& path, const fs::path& name, bool create) {
  if (create && ::mkdirat(walk.fd(), name.c_str(), 0755) != 0 && errno != EEXIST) return Refused(path, errno);
  const int fd = ::openat(walk.fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Refused(path, errno);
  walk.reset(fd);
  return {path, {}};
}

// Opens `directory`; below a program directory component by component; with `createLast` its
// last component is made when missing.
FileWriteResult Walk(const fs::path& directory, OpenDirectory& opened, bool createLast) {
  const auto route = ProtectedRoute(directory);
  OpenDirectory walk;
  if (!route) {
    if (createLast && ::mkdir(directory.c_str(), 0755) != 0 && errno != EEXIST) return {directory, std::strerror(errno)};
    walk.reset(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!walk.isOpen()) return {directory, std::strerror(errno)};
    opened = std::move(walk);
    return {directory, {}};
  }
  const auto& [root, way] = *route;
  walk.reset(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!walk.isOpen()) return {root, std::strerror(errno)};
  fs::path path = root;
  const auto last = std::prev(way.end());
  for (auto it = way.begin(); it != way.end(); ++it) {
    if (*it == ".") continue;
    path /= *it;
    if (auto step = Step(walk, path, *it, createLast && it == last); !step) return step;
  }
  opened = std::move(walk);
  return {directory, {}};
}

}  // namespace

void ProtectProgramDirectory(const fs::path& root) {
  const fs::path normal = Normal(root);
  std::lock_guard lock(gRootsMutex);
  for (const fs::path& known : gRoots)
    if (known == normal) return;
  gRoots.push_back(normal);
}

OpenDirectory::~OpenDirectory() { reset(); }

OpenDirectory& OpenDirectory::operator=(OpenDirectory&& other) noexcept {
  if (this != &other) reset(other.release());
  return *this;
}

void OpenDirectory::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

int OpenDirectory::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

FileWriteResult OpenDirectoryForWriting(const fs::path& directory, OpenDirectory& opened) {
  return Walk(directory, opened, false);
}

FileWriteResult OpenDirectoryOfFile(const fs::path& file, OpenDirectory& opened) {
  FileWriteResult result = Walk(file.has_parent_path() ? file.parent_path() : fs::path("."), opened, false);
  if (!result && result.reason != kSymbolicLinkRefusal) result.path = file;
  return result;
}

FileWriteResult MakeDirectory(const fs::path& directory) {
  OpenDirectory made;
  return Walk(directory, made, true);
}

}  // namespace tavo
