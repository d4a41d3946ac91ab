#include "core/files/leftover_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace tavo {

bool IsTemporaryFileName(std::string_view name) {
  constexpr std::string_view kMark = ".tmp-";
  constexpr std::size_t kUnique = 6;  // what mkostemp puts in place of XXXXXX
  if (name.size() < 1 + 1 + kMark.size() + kUnique || name.front() != '.') return false;
  const std::size_t mark = name.size() - kUnique - kMark.size();
  if (name.substr(mark, kMark.size()) != kMark) return false;
  for (const char c : name.substr(name.size() - kUnique))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return mark > 1;  // a target name of at least one character
}

int RemoveLeftoverTemporaries(const std::filesystem::path& directory) {
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd < 0) return 0;
  const int removed = RemoveLeftoverTemporaries(dirFd);
  ::close(dirFd);
  return removed;
}

int RemoveLeftoverTemporaries(int directoryFd) {
  // The listing takes a descriptor of its own, which it closes; it shares the read position
  // with `directoryFd`, so it starts from the top.
  const int listingFd = ::fcntl(directoryFd, F_DUPFD_CLOEXEC, 0);
  if (listingFd < 0) return 0;
  DIR* listing = ::fdopendir(listingFd);
  if (listing == nullptr) {
    ::close(listingFd);
    return 0;
  }
  ::rewinddir(listing);
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryFileName(entry->d_name)) continue;
    struct stat st {};
    if (::fstatat(directoryFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file still being written is locked by its writer; a killed writer's lock is gone.
    const int fd = ::openat(directoryFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino && opened.st_dev == st.st_dev &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(directoryFd, entry->d_name, 0) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(listing);
  return removed;
}

}  // namespace tavo
