#pragma once
// A full disk on demand, for tests: while a limit is set, the writes of the file layer take
// their bytes from it, and a write that needs more than is left fails as a full disk does.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tavo {

// Bytes the file layer may still write; nothing stops it when unset (the normal case).
void LimitFreeSpaceForTesting(std::optional<std::uint64_t> bytes);

// 0 when `size` more bytes may be written, else the error a full disk gives (ENOSPC).
int InjectedWriteFault(std::size_t size);

}  // namespace tavo
