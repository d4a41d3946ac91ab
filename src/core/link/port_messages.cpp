/*
 * Turns a port that failed to open into advice for the user. Each open result gets its own
 * wording, built from the device name and whatever details the problem carries. The in-use case
 * reuses the start-up message, so both paths say the same thing.
 */
#include "core/link/port_messages.h"

#include "core/link/open_serial_port.h"

namespace tavo {

std::string PortProblemMessage(const PortProblem& problem) {
  const std::string& device = problem.device;
  switch (problem.result) {
    case PortOpenResult::Opened:
      return {};
    case PortOpenResult::InUse:
      return std::string(kPortInUseMessage);
    case PortOpenResult::NotFound: {
      std::string text = "The serial port " + device + " was not found.\n";
      // With no ports found, the list is replaced by one plain sentence.
      if (problem.portsFound.empty()) return text + "No serial ports were found on this computer.";
      text += "Serial ports found:";
      for (const auto& port : problem.portsFound) text += "\n    " + port;
      return text;
    }
    case PortOpenResult::NoPermission: {
      std::string text = "You have no permission to use the serial port " + device + ".\n";
      // Without a known group, only the general advice is given; with one, the usermod command
      // names that group.
      if (problem.group.empty()) return text + "Ask the administrator of this computer for access to it.";
      return text + "It belongs to the group " + problem.group + ": ask the administrator of this computer to add\n" +
             "you to that group (sudo usermod -aG " + problem.group + " <user>), then log out and in again.";
    }
    case PortOpenResult::OtherError:
      return "The serial port " + device + " cannot be opened" +
             (problem.detail.empty() ? std::string() : " (" + problem.detail + ")") + ".";
  }
  // Reached only for a value outside the enumerators, and gives no message.
  return {};
}

}  // namespace tavo
