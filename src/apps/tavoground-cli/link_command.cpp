/*
 * Gives the link commands their shared options and a running link session. DeclareLinkOptions
 * fixes the order of the options in the help. RunLinkSession first makes the aircraft current,
 * then builds a Qt core application, opens the serial port, and sets up a LinkSession over that
 * port, an EventWaiter and dialogs that answer the other-aircraft question from the flag. It then
 * passes the session to the caller's function, whose return becomes the exit code. The
 * application, port, waiter and dialogs are locals of RunLinkSession, so the session exists only
 * while `use` runs.
 */
#include "link_command.h"

#include <QCoreApplication>

#include "aircraft_choice.h"
#include "answering_dialogs.h"
#include "core/link/aircraft_identity.h"
#include "platform/event_waiter.h"
#include "platform/qt_serial_port.h"
#include "platform/serial_port_list.h"

namespace tavo::cli {
namespace {

// Only PortOpenResult::Opened lets the session go on; any other result is described by
// PortOpenMessage and ends the command with kExitLinkFailure.
int OpenPort(Invocation& invocation, QtSerialPort& port) {
  const PortOpenResult result = port.open();
  if (result == PortOpenResult::Opened) return kExitOk;
  invocation.dialogs.message(PortOpenMessage(port, result));
  return kExitLinkFailure;
}

}  // namespace

void DeclareLinkOptions(CLI::App& command, LinkOptions& options, const std::string& aircraftHelp,
                        const std::function<void()>& declareOwn, const std::string& acceptHelp) {
  command.add_option("--port", options.device, "the serial line to the unit")->required()->type_name("DEVICE");
  command.add_option("--aircraft", options.aircraft, aircraftHelp)
      ->required()
      ->type_name("NUMBER")
      ->check(AircraftNumberCheck());
  declareOwn();
  command.add_flag("--fast", options.fast,
                   "fast pace: a receive ends as soon as its frame is complete (at most 542 ms); falls back to "
                   "the fixed pace after a failed receive");
  command.add_flag("--accept-other-aircraft", options.acceptOtherAircraft, acceptHelp);
}

int RunLinkSession(Invocation& invocation, const LinkOptions& options, LinkState link,
                   const std::function<int(LinkSession&)>& use) {
  // The aircraft is chosen before any Qt object or port exists, so a refused aircraft number
  // returns without touching the serial line.
  if (const int status = ChooseAircraft(invocation, options.aircraft); status != kExitOk) return status;
  // The serial port and the waits run on Qt's event loop.
  int argc = 1;
  char name[] = "tavoground-cli";
  char* argv[] = {name, nullptr};
  // Qt requires argc and argv to stay valid for the application's whole life, which is why they
  // are locals of this same scope.
  QCoreApplication application(argc, argv);
  QtSerialPort port(options.device);
  if (const int status = OpenPort(invocation, port); status != kExitOk) return status;
  EventWaiter waiter;
  // The question about another aircraft's logs is answered Yes only when --accept-other-aircraft
  // was given, and the flag is named in what is shown.
  AnsweringDialogs dialogs(invocation.dialogs, options.acceptOtherAircraft, "--accept-other-aircraft",
                           kOtherAircraftTitle);
  LinkSession session(link, port, waiter, dialogs, invocation.state);
  // Without --fast the session keeps the fixed pace.
  session.setPace(options.fast ? LinkPace::Fast : LinkPace::Fixed);
  return use(session);
}

}  // namespace tavo::cli
