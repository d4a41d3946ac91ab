#pragma once
// A link session over an in-process line to a scripted unit, on a virtual clock, with the
// program directory in a fresh temporary directory.

#include <fstream>
#include <iterator>

#include "core/link/in_process_serial_port.h"
#include "core/link/link_session.h"
#include "core/link/virtual_clock.h"
#include "scripted_unit.h"
#include "support/file_bytes.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tavo::test {

struct LinkFixture {
  LinkFixture() {
    program.setProgramDirectory(dir.path());
    port.open();
  }

  std::int16_t exchange(std::uint8_t code, std::uint8_t type = 0, std::int16_t index = 0) {
    state.RequestCode = code;
    state.RequestLength = code == msg::kEndOfSession ? 1 : 3;
    state.TypeCode = type;
    state.LogIndex = index;
    state.ResultCode = 0;
    return session.runLinkExchange();
  }

  // Frames the ground sent after the request.
  std::vector<Bytes> answers() const {
    return std::vector<Bytes>(unit.received.begin() + (unit.received.empty() ? 0 : 1),
                              unit.received.end());
  }

  TempDir dir;
  ProgramState program;
  LinkState state;
  VirtualClock clock;
  ScriptedUnit unit{clock};
  InProcessSerialPort port{unit};
  ScriptedDialogs dialogs;
  LinkSession session{state, port, clock, dialogs, program};
};

}  // namespace tavo::test
