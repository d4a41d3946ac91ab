#pragma once
// One helper for every path the program builds below one of its roots (program directory,
// aircraft database, archive drive). Names are matched without regard to letter case, as
// on the unit's home platform, and a path can never leave its root.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

namespace fs = std::filesystem;

// True when `name` can be one directory or file name: not empty, not "." or "..", and free
// of path separators ('/', '\\'), drive colons and control characters.
bool IsSafePathComponent(std::string_view name);

// The names of the entries of `dir`; none when it cannot be listed.
std::vector<std::string> EntryNames(const fs::path& dir);

// The one of `entries` named `name` without regard to letter case, an exact match first: one
// listing serves many names.
std::optional<std::string> MatchEntry(std::span<const std::string> entries, std::string_view name);

// Resolves `relative` (components separated by '/' or '\\') below `root`. Each component
// that exists is taken in the spelling found on disk, matched without regard to letter
// case (an exact match wins); the first missing one and all after it keep the spelling
// given. Returns nothing when `relative` is absolute or a component is not safe.
std::optional<fs::path> ResolveInside(const fs::path& root, std::string_view relative);

// Like ResolveInside, then creates the missing directories of the result. Returns the
// resolved path, or nothing when it is unsafe or could not be created.
std::optional<fs::path> CreateDirectoriesInside(const fs::path& root, std::string_view relative);

}  // namespace tavo
