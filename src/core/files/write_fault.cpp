/*
 * Keeps two process-wide test settings, the byte budget and the step hook, in function-local
 * statics. Every file-layer step consults them before it runs.
 */
#include "core/files/write_fault.h"

#include <cerrno>

namespace tavo {
namespace {

std::optional<std::uint64_t>& FreeSpace() {
  static std::optional<std::uint64_t> bytes;
  return bytes;
}

FileStepHook& StepHook() {
  static FileStepHook hook;
  return hook;
}

}  // namespace

void LimitFreeSpaceForTesting(std::optional<std::uint64_t> bytes) { FreeSpace() = bytes; }

void SetFileStepHookForTesting(FileStepHook hook) { StepHook() = std::move(hook); }

int InjectedWriteFault(std::size_t size) {
  if (const int error = InjectedStepFault(FileStep::Write)) return error;
  auto& left = FreeSpace();
  if (!left) return 0;
  // A write larger than the budget fails whole and leaves the budget unchanged.
  if (size > *left) return ENOSPC;
  *left -= size;
  return 0;
}

int InjectedStepFault(FileStep step) {
  const auto& hook = StepHook();
  return hook ? hook(step) : 0;
}

}  // namespace tavo
