/*
 * Builds one sandbox per process, named by its process id, under /dev/shm when that is a writable
 * directory, else the temp directory, and makes it the working directory. Each input empties and
 * recreates the program directory inside it; afterwards any other entry in the sandbox root, or a
 * failed Require, aborts the run.
 */
#include "fuzz_sandbox.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/files/link_free_directory.h"

namespace tavo::fuzz {

FuzzSandbox& FuzzSandbox::instance() {
  static FuzzSandbox sandbox;
  return sandbox;
}

namespace {

// A memory file system when there is one: the link replaces files with fsync, which on a
// disk would make every input wait for it.
fs::path SandboxParent() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

FuzzSandbox::FuzzSandbox()
    : root_(SandboxParent() / ("tavo-fuzz-" + std::to_string(getpid()))),
      programDir_(root_ / "program") {
  // Clears anything left by an earlier process that had the same id.
  fs::remove_all(root_);
  fs::create_directories(programDir_);
  ProtectProgramDirectory(programDir_);
  fs::current_path(root_);
}

FuzzSandbox::~FuzzSandbox() {
  std::error_code ec;
  // Leaves the root before removing it; error codes keep the destructor from throwing.
  fs::current_path(fs::temp_directory_path(), ec);
  fs::remove_all(root_, ec);
}

const fs::path& FuzzSandbox::freshProgramDir() {
  fs::remove_all(programDir_);
  fs::create_directories(programDir_);
  return programDir_;
}

void FuzzSandbox::checkNothingOutside() const {
  // Only the root's direct entries are inspected; whatever lies inside the program directory
  // passes.
  for (const auto& entry : fs::directory_iterator(root_)) {
    if (entry.path() != programDir_) {
      std::fprintf(stderr, "written outside the program directory: %s\n", entry.path().c_str());
      std::abort();
    }
  }
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace tavo::fuzz
