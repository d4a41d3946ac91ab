/*
 * Builds paths below a root from a relative text. The text is split on '/' or '\\' and each
 * component is checked by IsSafePathComponent, so no component can be empty, ".", "..", or hold a
 * separator, colon or control character. ResolveInside walks the components from the root. While
 * they exist, it takes each in the spelling the directory holds: FindEntry tries the exact name,
 * then falls back to one listing through EntryNames and MatchEntry. CreateDirectoriesInside
 * resolves first, then makes the directories one level at a time.
 */
#include "core/shell/safe_path.h"
#include "core/files/link_free_directory.h"
#include "core/text/ascii_text.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

namespace tavo {
namespace {

// Empty components are dropped, so "a//b/" gives {a, b}, and an empty text gives no components,
// which ResolveInside turns into the root itself.
std::optional<std::vector<std::string>> SplitComponents(std::string_view relative) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : relative) {
    if (c == '/' || c == '\\') {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  // A leading separator makes the text absolute, and it is refused even though splitting already
  // dropped the empty first component.
  if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) return std::nullopt;
  for (const auto& part : parts)
    if (!IsSafePathComponent(part)) return std::nullopt;
  return parts;
}

// The entry of `dir` that is named `name` without regard to case, exact spelling first.
std::optional<std::string> FindEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // The exact spelling is the usual case and needs no listing.
  if (fs::exists(fs::symlink_status(dir / name, ec))) return name;
  return MatchEntry(EntryNames(dir), name);
}

}  // namespace

std::vector<std::string> EntryNames(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // A listing error ends the loop, and the names read so far are kept.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

std::optional<std::string> MatchEntry(std::span<const std::string> entries, std::string_view name) {
  std::optional<std::string> found;
  for (const std::string& entry : entries) {
    if (entry == name) return entry;
    // Later case-insensitive matches never replace the first one, but an exact match further on
    // still wins.
    if (!found && EqualIgnoringCase(entry, name)) found = entry;
  }
  return found;
}

bool IsSafePathComponent(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](unsigned char c) {
    return c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':';
  });
}

std::optional<fs::path> ResolveInside(const fs::path& root, std::string_view relative) {
  auto parts = SplitComponents(relative);
  if (!parts) return std::nullopt;
  fs::path result = root;
  bool onDisk = true;
  for (const auto& part : *parts) {
    if (onDisk) {
      if (auto entry = FindEntry(result, part)) {
        result /= *entry;
        continue;
      }
      // From the first missing component on, nothing is listed: with "Data" present as "DATA" and
      // "new" absent, "data/new/x" gives root/DATA/new/x.
      onDisk = false;
    }
    result /= part;
  }
  return result;
}

std::optional<fs::path> CreateDirectoriesInside(const fs::path& root, std::string_view relative) {
  auto resolved = ResolveInside(root, relative);
  if (!resolved) return std::nullopt;
  std::error_code ec;
  // Errors here are ignored; only the steps below decide the result.
  fs::create_directories(root, ec);
  // Below the root one directory at a time, never through a linked folder of the program's.
  fs::path made = root;
  for (const fs::path& part : resolved->lexically_relative(root)) {
    made /= part;
    if (!MakeDirectory(made)) return std::nullopt;
  }
  // The result must be a directory in the end, whatever MakeDirectory reported for its parts.
  if (!fs::is_directory(*resolved, ec)) return std::nullopt;
  return resolved;
}

}  // namespace tavo
