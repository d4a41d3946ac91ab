#pragma once
// Faults of the file layer for the lifetime of a scope, lifted when the scope ends, also when
// a test fails part-way: a full disk, or one step (write, rename, directory flush) failing.

#include <cerrno>
#include <cstdint>
#include <memory>

#include "core/files/write_fault.h"

namespace tavo::test {

// Writes may take `bytes` in all; the next one that needs more fails as a full disk does.
class FreeSpaceLimit {
 public:
  explicit FreeSpaceLimit(std::uint64_t bytes) { LimitFreeSpaceForTesting(bytes); }
  ~FreeSpaceLimit() { LimitFreeSpaceForTesting(std::nullopt); }
  FreeSpaceLimit(const FreeSpaceLimit&) = delete;
  FreeSpaceLimit& operator=(const FreeSpaceLimit&) = delete;
};

// The `nth` (1-based) step of kind `step` from now fails with `error`; every other step runs.
class FileStepFault {
 public:
  FileStepFault(FileStep step, int nth, int error = EIO) {
    SetFileStepHookForTesting([step, nth, error, seen = seen_](FileStep now) {
      return now == step && ++*seen == nth ? error : 0;
    });
  }
  ~FileStepFault() { SetFileStepHookForTesting(nullptr); }
  FileStepFault(const FileStepFault&) = delete;
  FileStepFault& operator=(const FileStepFault&) = delete;

  // Steps of the kind reached so far, the failed one included.
  int seen() const { return *seen_; }

 private:
  std::shared_ptr<int> seen_ = std::make_shared<int>(0);
};

}  // namespace tavo::test
