#pragma once
// What the user is told when the serial port does not open, and what to do about it.

#include <string>
#include <vector>

#include "core/link/serial_port.h"

namespace tavo {

struct PortProblem {
  PortOpenResult result = PortOpenResult::Opened;
  std::string device;
  std::vector<std::string> portsFound;  // for a missing device: the ports there are
  std::string group;                    // for a device without permission: the group that owns it
  std::string detail;                   // the system's own words, for any other failure
};

// The message for a port that did not open (empty for Opened). A port in use gives the
// program's fixed message.
std::string PortProblemMessage(const PortProblem& problem);

}  // namespace tavo
