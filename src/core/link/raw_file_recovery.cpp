/*
 * Keeps raw download files without ever losing them. A name test spots earlier recoveries, and a
 * size test tells whether a raw file holds log bytes. The move first tries a hard link into the
 * target directory and falls back to a copy, so the raw name is removed only once the recovered
 * file exists.
 */
#include "core/link/raw_file_recovery.h"
#include "core/files/link_free_directory.h"
#include "core/text/ascii_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace tavo {
namespace fs = std::filesystem;
namespace {

// The raw file's last change to the minute, as 13 characters (eight date digits, a dash, hours and
// minutes); when lstat fails, the current time is used instead.
std::string ChangeTime(const fs::path& raw) {
  struct stat st {};
  std::time_t when = ::lstat(raw.c_str(), &st) == 0 ? st.st_mtime : std::time(nullptr);
  std::tm local{};
  ::localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M", &local);
  return text;
}

constexpr std::string_view kRecoveredMark = ".recovered";

}  // namespace

bool IsRecoveredFileName(std::string_view stem, std::string_view extension, std::string_view fileName) {
  const std::string prefix = std::string(stem) + "-";
  const std::string suffix = std::string(kRecoveredMark) + std::string(extension);
  // A name with nothing between prefix and suffix does not count: for "data" and ".dn",
  // "data-.recovered.dn" is 18 characters, which equals 5 + 13 and gives false.
  if (fileName.size() <= prefix.size() + suffix.size()) return false;
  return StartsWithIgnoringCase(fileName, prefix) &&
         StartsWithIgnoringCase(fileName.substr(fileName.size() - suffix.size()), suffix);
}

bool RawFileHoldsLogs(const fs::path& raw, std::uintmax_t headerSize) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link to a log file never counts.
  return ::lstat(raw.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         static_cast<std::uintmax_t>(st.st_size) > headerSize;
}

FileWriteResult RecoverRawFile(const fs::path& raw, const fs::path& directory) {
  const std::string stem = raw.stem().string() + "-" + ChangeTime(raw);
  const std::string extension = raw.extension().string();
  // Never into a linked folder of the program's: the raw file then stays where it is.
  OpenDirectory opened;
  if (auto refused = OpenDirectoryForWriting(directory, opened); !refused) return refused;
  // Up to 999 names: attempt 1 adds nothing, and later attempts add "-2", "-3" and so on.
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const std::string suffix = attempt == 1 ? "" : "-" + std::to_string(attempt);
    const std::string name = stem + suffix + std::string(kRecoveredMark) + extension;
    const fs::path target = directory / name;
    // A hard link never replaces a file that is there; the raw name goes only once the
    // recovered one exists.
    if (::linkat(AT_FDCWD, raw.c_str(), opened.fd(), name.c_str(), 0) == 0) {
      ::unlink(raw.c_str());
      // The file has already moved by now, so a failed sync returns the new path together with the
      // reason.
      if (auto synced = SyncDirectory(directory); !synced) return {target, synced.reason};
      SyncDirectory(raw.parent_path());
      return {target, {}};
    }
    // That name is taken: try the next one.
    if (errno == EEXIST) continue;
    if (errno != EXDEV && errno != EPERM && errno != ENOTSUP) return {raw, std::strerror(errno)};
    // No hard links across file systems (or on this one): copy, then remove.
    std::error_code ec;
    // symlink_status also sees a dangling link there, which is then skipped rather than copied
    // over.
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    if (auto copied = CopyFileAtomically(raw, target); !copied) return copied;
    fs::remove(raw, ec);
    return {target, {}};
  }
  return {raw, "no free recovered file name"};
}

}  // namespace tavo
