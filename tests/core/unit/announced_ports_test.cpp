/*
 * Tests AnnouncedPorts, which reads the device named in each "<pid>.port" file under
 * AnnouncedPortsDirectory. XDG_RUNTIME_DIR is pointed at a temporary directory for each test.
 * Announcements from processes that no longer exist are skipped, and the whole directory is
 * ignored once another user owns it.
 */
#include "core/unit/announced_ports.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

class AnnouncedPortsTest : public ::testing::Test {
 protected:
  // An announcement as a unit with process id `pid` leaves it.
  void announce(pid_t pid, const std::string& device) {
    std::filesystem::create_directories(AnnouncedPortsDirectory());
    std::ofstream(AnnouncedPortsDirectory() / (std::to_string(pid) + ".port")) << device << "\n";
  }

  test::TempDir runtime;
  // Set for the fixture's lifetime, so AnnouncedPortsDirectory resolves inside the temporary
  // directory.
  test::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path().string()};
};

TEST_F(AnnouncedPortsTest, UnitsThatHaveEndedArePassedOver) {
  // The child exits at once; reaping it leaves a pid that no longer names a running process.
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);  // reaped: the pid names no process now

  announce(getpid(), "/dev/null");
  announce(ended, "/dev/zero");
  EXPECT_EQ(AnnouncedPorts(), std::vector<std::string>{"/dev/null"});
}

TEST_F(AnnouncedPortsTest, ADirectoryOwnedBySomeoneElseIsNotRead) {
  announce(getpid(), "/dev/null");
  ASSERT_EQ(AnnouncedPorts(), std::vector<std::string>{"/dev/null"});
  if (getuid() != 0) GTEST_SKIP() << "only root can hand the directory to another user";
  // Hands the directory to another user id while leaving the group unchanged (-1), so the same
  // announcement is no longer read.
  ASSERT_EQ(chown(AnnouncedPortsDirectory().c_str(), 65534, static_cast<gid_t>(-1)), 0);
  EXPECT_TRUE(AnnouncedPorts().empty());
}

}  // namespace
}  // namespace tavo
