#pragma once
// What the download and upload commands share: the login check of a user level, choosing
// the aircraft as the aircraft selection does, and opening the serial port.

#include <optional>
#include <string>

#include "cli.h"
#include "platform/qt_serial_port.h"

namespace tavo::cli {

// User levels the link commands ask for.
inline constexpr int kFullUserLevel = 2;
inline constexpr int kSysAdminLevel = 3;

// Logs in with --user/--password, as the login form does, and checks the level reached.
// kExitOk, or the exit code after a one-line message on stderr (kExitRefused for a
// refused login or a level below `minimumLevel`, kExitFileError when the user file is
// unusable). `what` names the action for the message ("--keep-logs").
int CheckLoginLevel(Invocation& invocation, const std::optional<std::string>& user,
                    const std::optional<std::string>& password, int minimumLevel, const std::string& what);

// Makes `number` the current aircraft, creating its directories when it is new.
// kExitOk, or kExitFileError after a message.
int ChooseAircraft(Invocation& invocation, const std::string& number);

// The Qt application the serial port and the waits need; one per command run.
class LinkApplication {
 public:
  LinkApplication();
  ~LinkApplication();

 private:
  struct Impl;
  Impl* impl_;
};

// Opens the port; kExitOk, or kExitLinkFailure after a message.
int OpenPort(QtSerialPort& port);

}  // namespace tavo::cli
