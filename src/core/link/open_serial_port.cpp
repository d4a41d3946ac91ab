/*
 * Resets BaudRate to 9600, then opens the port unless already open; any other open result shows
 * the in-use message.
 */
#include "core/link/open_serial_port.h"

namespace tavo {

bool OpenSerialPort(SerialPort& port, LinkState& state, Dialogs& dialogs) {
  state.BaudRate = 9600;
  if (port.isOpen() || port.open() == PortOpenResult::Opened) return true;
  dialogs.message(kPortInUseMessage);
  return false;
}

}  // namespace tavo
