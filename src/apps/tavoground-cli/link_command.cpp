#include "link_command.h"

#include <QCoreApplication>
#include <iostream>

#include "core/shell/aircraft_selection.h"
#include "platform/event_waiter.h"
#include "platform/qt_serial_port.h"
#include "platform/serial_port_list.h"

namespace tavo::cli {
namespace {

int ChooseAircraft(Invocation& invocation, const std::string& number) {
  const AircraftSelectionResult result = SelectAircraft(invocation.state, number);
  if (result.status == AircraftSelectionStatus::Selected) return kExitOk;
  std::cerr << result.message << "\n";
  return kExitFileError;
}

int OpenPort(QtSerialPort& port) {
  const PortOpenResult result = port.open();
  if (result == PortOpenResult::Opened) return kExitOk;
  std::cerr << PortProblemMessage(DescribePortProblem(port, result)) << "\n";
  return kExitLinkFailure;
}

}  // namespace

CLI::Validator AircraftNumberCheck() {
  return CLI::Validator(
      [](const std::string& number) -> std::string {
        if (CutAircraftNumberText(number) == number) return {};
        return "the aircraft number \"" + number + "\" is longer than " + std::to_string(kAircraftNumberWidth) +
               " characters";
      },
      "");
}

int RunLinkSession(Invocation& invocation, const std::string& aircraft, const std::string& device, LinkState link,
                   const std::function<int(LinkSession&)>& use) {
  if (const int status = ChooseAircraft(invocation, aircraft); status != kExitOk) return status;
  // The serial port and the waits run on Qt's event loop.
  int argc = 1;
  char name[] = "tavoground-cli";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  QtSerialPort port(device);
  if (const int status = OpenPort(port); status != kExitOk) return status;
  EventWaiter waiter;
  LinkSession session(link, port, waiter, invocation.dialogs, invocation.state);
  return use(session);
}

}  // namespace tavo::cli
