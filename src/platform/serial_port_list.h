#pragma once
// The serial ports of this machine (QSerialPortInfo) and of running simulated units, and the
// facts that the port messages need.

#include <string>
#include <vector>

#include "core/link/port_messages.h"
#include "core/link/serial_port.h"

namespace tavo {

struct SerialPortEntry {
  std::string device;       // "/dev/ttyUSB0"
  std::string description;  // "USB-Serial Controller, Prolific, USB 067b:2303", "simulated unit"
};

// The machine's ports, then the simulated units' devices.
std::vector<SerialPortEntry> ListSerialPorts();

// The group that owns `device` ("dialout"), or empty.
std::string DeviceGroup(const std::string& device);

// Everything PortProblemMessage needs about `port`, which has just failed to open with `result`.
PortProblem DescribePortProblem(SerialPort& port, PortOpenResult result);

// What the user is told of `port`, which has just failed to open with `result`.
std::string PortOpenMessage(SerialPort& port, PortOpenResult result);

}  // namespace tavo
