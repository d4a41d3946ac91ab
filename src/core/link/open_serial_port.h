#pragma once
// Opening the serial port at start-up.

#include "core/link/link_state.h"
#include "core/link/serial_port.h"
#include "core/shell/dialogs.h"

namespace tavo {

inline constexpr std::string_view kPortInUseMessage =
    "Comm Port in use by other program,\nexit other program and restart this program";

// Sets BaudRate to 9600 and opens the port. When it cannot be opened, shows the port-in-use
// message and returns false: the caller then ends the program.
bool OpenSerialPort(SerialPort& port, LinkState& state, Dialogs& dialogs);

}  // namespace tavo
