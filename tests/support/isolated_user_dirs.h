#pragma once
// The user's settings, data and runtime directories moved into a fresh temporary directory for
// a scope, so the programs a test starts neither read the real user's settings nor announce a
// simulated unit where the user's programs look for ports.

#include <filesystem>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tavo::test {

class IsolatedUserDirs {
 public:
  IsolatedUserDirs() {
    for (const char* sub : {"home", "config", "data", "runtime"})
      std::filesystem::create_directories(dir_.path() / sub);
    std::filesystem::permissions(dir_.path() / "runtime", std::filesystem::perms::owner_all);
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  ScopedEnv home_{"HOME", (dir_.path() / "home").string()};
  ScopedEnv config_{"XDG_CONFIG_HOME", (dir_.path() / "config").string()};
  ScopedEnv data_{"XDG_DATA_HOME", (dir_.path() / "data").string()};
  ScopedEnv runtime_{"XDG_RUNTIME_DIR", (dir_.path() / "runtime").string()};
};

}  // namespace tavo::test
