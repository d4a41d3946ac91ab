#pragma once
// Temporary files that a killed program left behind. The file layer writes each file under
// a temporary name beside its target, ".<name>.tmp-XXXXXX", and holds a lock on it until it
// is renamed into place or removed; a kill leaves it behind unlocked. Such leftovers are
// removed at start-up and before the next write into their directory. Only regular files of
// that name pattern go, never a file another run still holds, and links are not followed.

#include <filesystem>
#include <string_view>

namespace tavo {

// True for a name the file layer gives its temporary files: ".<name>.tmp-" and six letters
// or digits.
bool IsTemporaryFileName(std::string_view name);

// Removes the leftover temporary files directly in `directory` (not below it); returns how
// many went. A directory that is a link, or cannot be read, is left alone.
int RemoveLeftoverTemporaries(const std::filesystem::path& directory);
// The same in the directory open as `directoryFd` (which stays open): whatever its path has
// become since it was opened, this directory is the one swept.
int RemoveLeftoverTemporaries(int directoryFd);

}  // namespace tavo
