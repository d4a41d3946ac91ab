#pragma once
// Replacing a file so that a crash or power loss at any moment leaves either the old file
// or the new one, never a torn one: the new content is written beside the target, flushed
// to disk, then renamed over it.

#include <filesystem>

namespace tavo {

// Makes `target` a copy of `source`. False, with `target` untouched, when `source` cannot
// be read or the target's directory cannot take the new file.
bool ReplaceWithCopy(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace tavo
