#pragma once
// Reading files in blocks through one fixed buffer, so that copying or comparing a 300 MB file
// takes no more memory than a 3 kB one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "core/files/safe_file.h"

namespace tavo {

inline constexpr std::size_t kFileBlockSize = std::size_t{1} << 20;

// Gives `take` the bytes of `path` block by block, in order, until the end or until `take`
// returns false. The result names `path` and the system's reason when it cannot be opened or
// read (a stop asked for by `take` is no failure here: the caller keeps its own reason).
FileWriteResult ReadInBlocks(const std::filesystem::path& path,
                             const std::function<bool(std::span<const std::uint8_t>)>& take);

// True when both files can be read and hold the same bytes.
bool SameFileContents(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace tavo
