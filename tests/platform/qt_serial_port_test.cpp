/*
 * Tests QtSerialPort against a pseudo-terminal whose master side, PtyMaster, plays the unit: the
 * master is put in raw mode and the slave's device name is given to the port. Bytes the port
 * writes are read back from the master with poll inside a two-second window, while bytes the
 * master sends are awaited through WaitUntil, which runs events in 10 ms slices so the port gets
 * the chance to take them in. Each test builds its own PtyMaster, so no state is shared between
 * tests.
 */
#include "platform/qt_serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/event_waiter.h"

namespace tavo {
namespace {

// Runs events in short slices until `done` holds or five seconds have passed; true when it holds.
template <typename Condition>
bool WaitUntil(Condition done) {
  EventWaiter waiter;
  const std::int64_t deadline = waiter.nowMilliseconds() + 5000;
  while (!done()) {
    if (waiter.nowMilliseconds() >= deadline) return false;
    waiter.waitMilliseconds(10);
  }
  return true;
}

// The far end of a pseudo-terminal, playing the unit.
class PtyMaster {
 public:
  PtyMaster() {
    fd_ = posix_openpt(O_RDWR | O_NOCTTY);
    // When any step fails the constructor returns with device_ left empty, which the first test
    // checks before it opens a port.
    if (fd_ < 0 || grantpt(fd_) != 0 || unlockpt(fd_) != 0) return;
    termios raw{};
    tcgetattr(fd_, &raw);
    // Raw mode so the line passes every byte value unchanged; with a cooked terminal some of the
    // 256 values would be translated or swallowed.
    cfmakeraw(&raw);
    tcsetattr(fd_, TCSANOW, &raw);
    device_ = ptsname(fd_);
  }
  ~PtyMaster() { closeMaster(); }
  // Closing the master is also how a test makes the line go away; fd_ is set to -1 so the
  // destructor does not close it a second time.
  void closeMaster() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  const std::string& device() const { return device_; }
  void send(std::vector<std::uint8_t> bytes) {
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Returns whatever arrived within two seconds, possibly fewer than expected bytes, so a short
  // reply fails the comparison instead of hanging; the 50 ms poll keeps the deadline checked.
  std::vector<std::uint8_t> receive(std::size_t expected) {
    std::vector<std::uint8_t> got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (got.size() < expected && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      std::uint8_t buffer[512];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) got.insert(got.end(), buffer, buffer + n);
    }
    return got;
  }

 private:
  int fd_ = -1;
  std::string device_;
};

TEST(QtSerialPort, CarriesRawBytesBothWaysOnAPseudoTerminal) {
  PtyMaster unit;
  ASSERT_FALSE(unit.device().empty());
  QtSerialPort port(unit.device());
  ASSERT_EQ(port.open(), PortOpenResult::Opened);
  EXPECT_TRUE(port.isOpen());
  EXPECT_FALSE(port.takeLineError());  // refused pty ioctls are not line errors
  EXPECT_EQ(port.name(), unit.device());

  // Every byte value, including the ones a cooked terminal would translate.
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  port.write(all);
  EXPECT_EQ(unit.receive(256), all);

  unit.send(all);
  // The 256 bytes may arrive in several chunks, so the test waits for all of them; the message
  // prints how many had come.
  ASSERT_TRUE(WaitUntil([&] { return port.bytesAvailable() >= 256u; })) << port.bytesAvailable();
  EXPECT_EQ(port.bytesAvailable(), 256u);
  EXPECT_EQ(port.readAll(), all);
  EXPECT_EQ(port.bytesAvailable(), 0u);
}

TEST(QtSerialPort, ReportsAPortHeldElsewhereAsInUseAndAMissingOneAsNotFound) {
  PtyMaster unit;
  QtSerialPort first(unit.device());
  ASSERT_EQ(first.open(), PortOpenResult::Opened);
  QtSerialPort second(unit.device());
  EXPECT_EQ(second.open(), PortOpenResult::InUse);
  EXPECT_FALSE(second.isOpen());

  QtSerialPort missing("/dev/tavo-no-such-port");
  EXPECT_EQ(missing.open(), PortOpenResult::NotFound);
}

TEST(QtSerialPort, ClosedPortOpensAgainAndIsFreeForOthersMeanwhile) {
  PtyMaster unit;
  QtSerialPort port(unit.device());
  ASSERT_EQ(port.open(), PortOpenResult::Opened);
  port.close();
  EXPECT_FALSE(port.isOpen());
  {
    // The other opener succeeds only because close released the device.
    QtSerialPort other(unit.device());  // e.g. the balance-monitoring software
    EXPECT_EQ(other.open(), PortOpenResult::Opened);
  }
  ASSERT_EQ(port.open(), PortOpenResult::Opened);
  port.write(std::vector<std::uint8_t>{0xAA, 0x80, 0x01, 0xAD, 0x28});
  EXPECT_EQ(unit.receive(5), (std::vector<std::uint8_t>{0xAA, 0x80, 0x01, 0xAD, 0x28}));
}

TEST(QtSerialPort, LineThatGoesAwayIsALineErrorReportedOnce) {
  PtyMaster unit;
  QtSerialPort port(unit.device());
  ASSERT_EQ(port.open(), PortOpenResult::Opened);
  // The port notices the lost line only when it is asked something, hence the bytesAvailable call
  // inside the condition.
  unit.closeMaster();
  EXPECT_TRUE(WaitUntil([&] {
    port.bytesAvailable();
    return port.takeLineError();
  }));
  // takeLineError clears what it reports, so the second call is false.
  EXPECT_FALSE(port.takeLineError());
}

}  // namespace
}  // namespace tavo
