#pragma once
// Faults of the file layer on demand, for tests: a full disk (while a limit is set, writes take
// their bytes from it, and a write that needs more than is left fails as a full disk does),
// and a hook that sees each step of the layer (a write, the rename that puts a new file in
// place, a directory flush) before it runs and may fail it with a system error.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace tavo {

enum class FileStep { Write, Rename, DirectorySync };

// Bytes the file layer may still write; nothing stops it when unset (the normal case).
void LimitFreeSpaceForTesting(std::optional<std::uint64_t> bytes);

// Answers 0 to let a step run, or the errno value it fails with. Unset (the normal case),
// every step runs.
using FileStepHook = std::function<int(FileStep step)>;
void SetFileStepHookForTesting(FileStepHook hook);

// 0 when `size` more bytes may be written, else the error the write fails with (ENOSPC for a
// full disk).
int InjectedWriteFault(std::size_t size);
// 0 when a rename or directory flush may run, else the error it fails with.
int InjectedStepFault(FileStep step);

}  // namespace tavo
