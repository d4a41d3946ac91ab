#include "link_command.h"

#include <QCoreApplication>
#include <iostream>

#include "core/shell/aircraft_selection.h"
#include "core/shell/login.h"
#include "platform/settings.h"

namespace tavo::cli {

int CheckLoginLevel(Invocation& invocation, const std::optional<std::string>& user,
                    const std::optional<std::string>& password, int minimumLevel, const std::string& what) {
  if (!user || !password) throw UsageError{what + " needs --user ID --password PW"};
  const LoginOutcome outcome = PressLogin(invocation.state, *user, *password, Settings().userFileSecrets());
  if (outcome.fileError) {
    std::cerr << outcome.message << "\n";
    return kExitFileError;
  }
  if (!outcome.success()) {
    std::cerr << outcome.message << "\n";
    return kExitRefused;
  }
  if (outcome.level < minimumLevel) {
    std::cerr << what << " needs the " << UserLevelName(minimumLevel) << " level; " << *user << " is "
              << UserLevelName(outcome.level) << "\n";
    return kExitRefused;
  }
  return kExitOk;
}

int ChooseAircraft(Invocation& invocation, const std::string& number) {
  const AircraftSelectionResult result = SelectAircraft(invocation.state, number);
  if (result.status == AircraftSelectionStatus::Selected) return kExitOk;
  std::cerr << result.message << "\n";
  return kExitFileError;
}

struct LinkApplication::Impl {
  int argc = 1;
  char name[16] = "tavoground-cli";
  char* argv[2] = {name, nullptr};
  QCoreApplication app{argc, argv};
};

LinkApplication::LinkApplication() : impl_(new Impl) {}
LinkApplication::~LinkApplication() { delete impl_; }

int OpenPort(QtSerialPort& port) {
  switch (port.open()) {
    case PortOpenResult::Opened:
      return kExitOk;
    case PortOpenResult::InUse:
      std::cerr << "Comm Port in use by other program,\nexit other program and restart this program\n";
      break;
    case PortOpenResult::NotFound:
      std::cerr << "No serial port " << port.name() << "\n";
      break;
    case PortOpenResult::OtherError:
      std::cerr << "Cannot open serial port " << port.name() << ": " << port.lastErrorText() << "\n";
      break;
  }
  return kExitLinkFailure;
}

}  // namespace tavo::cli
