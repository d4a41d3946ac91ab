// What the user reads when the serial port does not open.
#include "core/link/port_messages.h"

#include <gtest/gtest.h>

#include "core/link/open_serial_port.h"

namespace tavo {
namespace {

// Each case pairs one problem with the exact text the user reads. Going by the cases, the fields
// after the path hold the ports found, the group that owns the port and the system's error text,
// and each case fills only the one its result kind uses.
TEST(PortMessages, SayWhatToDo) {
  const struct {
    PortProblem problem;
    std::string expected;
  } cases[] = {
      {{PortOpenResult::InUse, "/dev/ttyS0", {}, {}, {}}, std::string(kPortInUseMessage)},
      {{PortOpenResult::NotFound, "/dev/ttyUSB0", {"/dev/ttyS0", "/dev/pts/4"}, {}, {}},
       "The serial port /dev/ttyUSB0 was not found.\nSerial ports found:\n    /dev/ttyS0\n    /dev/pts/4"},
      {{PortOpenResult::NotFound, "/dev/ttyUSB0", {}, {}, {}},
       "The serial port /dev/ttyUSB0 was not found.\nNo serial ports were found on this computer."},
      {{PortOpenResult::NoPermission, "/dev/ttyUSB0", {}, "dialout", {}},
       "You have no permission to use the serial port /dev/ttyUSB0.\nIt belongs to the group dialout: ask the "
       "administrator of this computer to add\nyou to that group (sudo usermod -aG dialout <user>), then log out and "
       "in again."},
      {{PortOpenResult::OtherError, "/dev/ttyS1", {}, {}, "Input/output error"},
       "The serial port /dev/ttyS1 cannot be opened (Input/output error)."},
      {{PortOpenResult::Opened, "/dev/ttyS0", {}, {}, {}}, ""},
  };
  // An opened port gives an empty message. A port that was not found lists each port found on its
  // own line, indented four spaces, or else says that none were found.
  for (const auto& c : cases) EXPECT_EQ(PortProblemMessage(c.problem), c.expected);
}

}  // namespace
}  // namespace tavo
