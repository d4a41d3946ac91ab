#include "core/shell/aircraft_tree_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "core/files/file_blocks.h"
#include "core/files/output_file.h"
#include "core/files/safe_file.h"
#include "core/shell/safe_path.h"
#include "core/text/ascii_text.h"

namespace tavo {
namespace {

// Marks in the names of the directories beside the destination: the new tree being built,
// and (where directories cannot be swapped in one step) the old tree moved aside.
constexpr std::string_view kNewTreeMark = ".tavo-new-";
constexpr std::string_view kOldTreeMark = ".tavo-old-";
constexpr std::size_t kUniqueLength = 6;  // the XXXXXX of mkdtemp

struct TreeDirectory {
  std::string_view archive;
  std::string_view database;
};

// The eight directories, in the order they are copied (parents before their children).
constexpr TreeDirectory kTreeDirectories[] = {
    {"bms", "BMS"},           {"husk", "HUSK"},           {"husk/data", "HUSK/data"},
    {"husk/trend", "HUSK/trend"}, {"husk/xcd", "HUSK/xcd"}, {"husk/fault", "HUSK/fault"},
    {"husk/cum", "HUSK/cum"}, {"husk/setup", "HUSK/setup"},
};

std::string Reason(const fs::path& path, int error) { return path.string() + ": " + std::strerror(error); }

bool IsProgramFile(const std::string& name) {
  if (name.size() < 4) return false;
  return EqualIgnoringCase(std::string_view(name).substr(name.size() - 4), ".EXE");
}

// Copies one plain file through a fixed buffer, flushes it, and reads the copy back beside its
// source: it must hold the same bytes. The copy keeps the source's modification time, which
// tells when a log file was downloaded (the fleet overview's last download), not when it was
// archived or restored. The staging directory is private and thrown away on
// failure, so no temporary name and rename are needed; BuildTree flushes each directory once
// when all its files are in.
std::string CopyChecked(const fs::path& from, const fs::path& to) {
  OutputFile file;
  FileWriteResult written = file.open(to, OutputFile::Mode::CreateNew);
  if (!written) return written.message();
  const FileWriteResult read = ReadInBlocks(from, [&](std::span<const std::uint8_t> block) {
    written = file.write(block);
    return written.ok();
  });
  if (!read) return from.string() + ": cannot be read";
  if (written) written = file.sync();
  const FileWriteResult closed = file.close();
  if (!written) return written.message();
  if (!closed) return closed.message();
  if (!SameFileContents(from, to)) return to.string() + ": the copy differs from its source";
  std::error_code ec;
  if (const auto modified = fs::last_write_time(from, ec); !ec) fs::last_write_time(to, modified, ec);
  return {};
}

// `relative` below `root` as ResolveInside finds it, when every component of it is a real
// directory (no symbolic link on the way).
std::optional<fs::path> RealDirectoryInside(const fs::path& root, std::string_view relative) {
  auto resolved = ResolveInside(root, relative);
  if (!resolved) return std::nullopt;
  fs::path walk = root;
  for (const auto& part : resolved->lexically_relative(root)) {
    walk /= part;
    if (!IsRealDirectory(walk)) return std::nullopt;
  }
  return resolved;
}

// A fresh directory beside `destination` whose name carries `mark`.
std::optional<fs::path> DirectoryBeside(const fs::path& destination, std::string_view mark, std::string& failure) {
  std::string pattern = destination.string() + std::string(mark) + std::string(kUniqueLength, 'X');
  if (!::mkdtemp(pattern.data())) {
    failure = Reason(destination.parent_path(), errno);
    return std::nullopt;
  }
  ::chmod(pattern.c_str(), 0755);
  return fs::path(pattern);
}

// Copies `from` (not following links) to `to`, directories with everything in them.
std::string CopyEntry(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const auto status = fs::symlink_status(from, ec);
  if (ec) return Reason(from, ec.value());
  if (fs::is_symlink(status)) {
    fs::copy_symlink(from, to, ec);
    return ec ? Reason(to, ec.value()) : std::string();
  }
  if (fs::is_regular_file(status)) return CopyChecked(from, to);
  if (!fs::is_directory(status)) return {};  // devices, pipes, sockets: nothing to keep
  if (auto made = MakeDirectory(to); !made) return made.message();
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
    if (auto failure = CopyEntry(it->path(), to / it->path().filename()); !failure.empty()) return failure;
  if (ec) return Reason(from, ec.value());
  // Its files are on disk; its entries follow (the directories of the tree are synced by BuildTree).
  auto synced = SyncDirectory(to);
  return synced ? std::string() : synced.message();
}

// Brings into the new tree what the old destination holds besides the plain files of the
// eight directories, so that the copy changes nothing else.
std::string CarryOver(const fs::path& oldTree, const fs::path& newTree, const fs::path& relative,
                      const std::set<fs::path>& treeDirectories) {
  std::error_code ec;
  const bool inTreeDirectory = treeDirectories.contains(relative);
  for (fs::directory_iterator it(oldTree / relative, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path child = relative / it->path().filename();
    const auto status = it->symlink_status(ec);
    if (ec) break;
    if (treeDirectories.contains(child)) {
      // Its plain files are replaced; what else it holds is carried over.
      if (fs::is_directory(status))
        if (auto failure = CarryOver(oldTree, newTree, child, treeDirectories); !failure.empty()) return failure;
      continue;
    }
    if (inTreeDirectory && fs::is_regular_file(status)) continue;
    if (auto failure = CopyEntry(it->path(), newTree / child); !failure.empty()) return failure;
  }
  return ec ? Reason(oldTree / relative, ec.value()) : std::string();
}

// Builds the new tree in `staging`.
std::string BuildTree(const fs::path& source, const fs::path& destination, const fs::path& staging,
                      TreeSpelling spelling, int& filesCopied) {
  const bool replacing = EntryExists(destination);
  std::set<fs::path> treeDirectories;
  std::vector<fs::path> relatives;
  for (const auto& directory : kTreeDirectories) {
    const std::string_view name = spelling == TreeSpelling::Archive ? directory.archive : directory.database;
    // An existing destination keeps its spelling of the directory.
    fs::path relative(name);
    if (replacing)
      if (auto resolved = ResolveInside(destination, name)) relative = resolved->lexically_relative(destination);
    if (auto made = MakeDirectory(staging / relative); !made) return made.message();
    treeDirectories.insert(relative);
    relatives.push_back(relative);
  }

  for (std::size_t k = 0; k < relatives.size(); ++k) {
    // A directory the source lacks (or holds only as a link) has nothing to copy.
    const auto from = RealDirectoryInside(source, kTreeDirectories[k].database);
    if (!from) continue;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(*from, ec), end; !ec && it != end; it.increment(ec)) {
      const auto status = it->symlink_status(ec);
      if (ec) break;
      if (fs::is_regular_file(status) && !IsProgramFile(it->path().filename().string())) files.push_back(it->path());
    }
    if (ec) return Reason(*from, ec.value());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      if (auto failure = CopyChecked(file, staging / relatives[k] / file.filename()); !failure.empty()) return failure;
      ++filesCopied;
    }
  }

  if (replacing)
    if (auto failure = CarryOver(destination, staging, {}, treeDirectories); !failure.empty()) return failure;

  // The files are on disk already; their directories' entries follow.
  for (const auto& relative : relatives)
    if (auto synced = SyncDirectory(staging / relative); !synced) return synced.message();
  if (auto synced = SyncDirectory(staging); !synced) return synced.message();
  return {};
}

// Puts the new tree in the destination's place; the old one, if any, ends up in `staging`.
std::string Swap(const fs::path& staging, const fs::path& destination) {
  if (!EntryExists(destination))
    return ::rename(staging.c_str(), destination.c_str()) == 0 ? "" : Reason(destination, errno);
  if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return Reason(destination, errno);
  // File systems that cannot swap two directories in one step (FAT sticks): the old tree is
  // moved aside first; RecoverInterruptedTreeCopies puts it back after a crash in between.
  std::string failure;
  const auto aside = DirectoryBeside(destination, kOldTreeMark, failure);
  if (!aside) return failure;
  if (::rename(destination.c_str(), aside->c_str()) != 0) {
    failure = Reason(destination, errno);
    ::rmdir(aside->c_str());
    return failure;
  }
  if (::rename(staging.c_str(), destination.c_str()) != 0) {
    failure = Reason(destination, errno);
    ::rename(aside->c_str(), destination.c_str());
    return failure;
  }
  // The staging name, free again, takes the old tree, which is removed with it.
  ::rename(aside->c_str(), staging.c_str());
  return {};
}

}  // namespace

bool IsRealDirectory(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TreeCopyResult ReplaceAircraftTree(const fs::path& source, const fs::path& destination, TreeSpelling spelling) {
  TreeCopyResult result;
  if (!IsRealDirectory(source)) {
    result.failure = source.string() + ": not found";
    return result;
  }
  if (EntryExists(destination) && !IsRealDirectory(destination)) {
    result.failure = destination.string() + ": not a directory";
    return result;
  }
  // The new tree is built beside the destination: never in a linked folder of the program's.
  OpenDirectory parent;
  if (auto opened = OpenDirectoryForWriting(destination.parent_path(), parent); !opened) {
    result.failure = opened.message();
    return result;
  }
  const auto staging = DirectoryBeside(destination, kNewTreeMark, result.failure);
  if (!staging) return result;
  result.failure = BuildTree(source, destination, *staging, spelling, result.filesCopied);
  if (result.ok()) result.failure = Swap(*staging, destination);
  if (result.ok())
    if (auto synced = SyncDirectory(destination.parent_path()); !synced) result.failure = synced.message();
  std::error_code ec;
  fs::remove_all(*staging, ec);  // the partial copy, or the old tree after the swap
  if (!result.ok()) result.filesCopied = 0;
  return result;
}

std::optional<TreeLeftover> TreeLeftoverOfName(std::string_view name) {
  for (const std::string_view mark : {kNewTreeMark, kOldTreeMark}) {
    const auto at = name.rfind(mark);
    if (at == std::string_view::npos || at == 0 || name.size() != at + mark.size() + kUniqueLength) continue;
    return TreeLeftover{mark == kOldTreeMark ? std::string(name.substr(0, at)) : std::string()};
  }
  return std::nullopt;
}

void RecoverInterruptedTreeCopies(const fs::path& parent) {
  std::vector<std::pair<fs::path, TreeLeftover>> leftovers;
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec))
    if (auto leftover = TreeLeftoverOfName(it->path().filename().string()))
      leftovers.emplace_back(it->path(), std::move(*leftover));
  for (const auto& [path, leftover] : leftovers) {
    if (!leftover.original.empty() && !EntryExists(parent / leftover.original) &&
        ::rename(path.c_str(), (parent / leftover.original).c_str()) == 0)
      continue;
    fs::remove_all(path, ec);
  }
  if (!leftovers.empty()) SyncDirectory(parent);
}

}  // namespace tavo
