#include "core/files/write_fault.h"

#include <cerrno>

namespace tavo {
namespace {

std::optional<std::uint64_t>& FreeSpace() {
  static std::optional<std::uint64_t> bytes;
  return bytes;
}

}  // namespace

void LimitFreeSpaceForTesting(std::optional<std::uint64_t> bytes) { FreeSpace() = bytes; }

int InjectedWriteFault(std::size_t size) {
  auto& left = FreeSpace();
  if (!left) return 0;
  if (size > *left) return ENOSPC;
  *left -= size;
  return 0;
}

}  // namespace tavo
