// Every integration test runs its programs with the user's directories in a temporary
// directory of its own (see support/isolated_user_dirs.h).
#include <gtest/gtest.h>

#include <memory>

#include "support/isolated_user_dirs.h"

namespace tavo::test {
namespace {

class IsolatedUserDirsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { dirs_ = std::make_unique<IsolatedUserDirs>(); }
  void TearDown() override { dirs_.reset(); }

 private:
  std::unique_ptr<IsolatedUserDirs> dirs_;
};

[[maybe_unused]] ::testing::Environment* const kIsolatedUserDirs =
    ::testing::AddGlobalTestEnvironment(new IsolatedUserDirsEnvironment);

}  // namespace
}  // namespace tavo::test
