#pragma once
// The one place a fuzz target may write: a fresh program directory for each input, inside a
// per-process sandbox that is also the working directory, so that a file written beside the
// program directory or through a relative path is caught as well.

#include <filesystem>

namespace tavo::fuzz {

namespace fs = std::filesystem;

class FuzzSandbox {
 public:
  // The process's sandbox, made at first use.
  static FuzzSandbox& instance();

  // Empties the program directory and returns it.
  const fs::path& freshProgramDir();

  // A directory in the sandbox that is never made: nothing can be written below it.
  fs::path absentDir() const { return root_ / "absent"; }

  // Aborts when anything but the program directory has appeared in the sandbox.
  void checkNothingOutside() const;

  ~FuzzSandbox();
  FuzzSandbox(const FuzzSandbox&) = delete;
  FuzzSandbox& operator=(const FuzzSandbox&) = delete;

 private:
  FuzzSandbox();

  fs::path root_;
  fs::path programDir_;
};

// Aborts with `what` when `condition` is false: the fuzzer keeps the input that did it.
void Require(bool condition, const char* what);

}  // namespace tavo::fuzz
