#pragma once
// What every form of the program shares for the whole run: the program state, the
// dialogs port, the serial port and the way back to the menus.

#include <functional>

#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"

namespace tavo {

class SerialPort;

struct AppContext {
  ProgramState state;
  Dialogs* dialogs = nullptr;
  SerialPort* port = nullptr;  // null when no port could be opened at start-up

  // Target forms return to the menu they came from when they end.
  std::function<void()> showHuskMenu = [] {};
  std::function<void()> showMainMenu = [] {};
};

}  // namespace tavo
