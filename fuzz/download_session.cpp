// A whole download (or upload) session over the program's files. The input is a mode byte,
// then what the unit says (input_unit.h). The ground must end the session without crashing,
// hanging or writing outside its program directory. Each input gets a fresh program directory
// and stores its logs, trace and history as the program does: too slow for libFuzzer, so plain
// builds replay its seeds and their mutations, and link_receive fuzzes the frames in memory.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <vector>

#include "core/link/download_session.h"
#include "core/link/frame.h"
#include "core/link/in_process_serial_port.h"
#include "core/link/link_session.h"
#include "core/link/upload_session.h"
#include "core/link/virtual_clock.h"
#include "core/shell/console_dialogs.h"
#include "fuzz_sandbox.h"
#include "input_unit.h"

namespace tavo::fuzz {
namespace {

// Mode byte: the low bits pick the log type ('0'..'5', or all logs), 0x40 runs an upload
// of the cumulative log instead, 0x80 keeps the logs in the unit.
constexpr std::uint8_t kUploadBit = 0x40;
constexpr std::uint8_t kKeepLogsBit = 0x80;

// An aircraft directory with its log directories and an upload file.
fs::path MakeAircraft(const fs::path& programDir) {
  const fs::path aircraft = programDir / "AIR_CATA" / "N900";
  for (const char* dir : {"Husk/Data", "HUSK/XCD", "HUSK/FAULT", "HUSK/TREND", "HUSK/CUM", "HUSK/SETUP"})
    fs::create_directories(aircraft / dir);
  std::ofstream upload(aircraft / "HUSK/CUM/cum.up", std::ios::binary);
  const std::vector<char> bytes(600, 'U');
  upload.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return aircraft;
}

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];

  FuzzSandbox& sandbox = FuzzSandbox::instance();
  ProgramState program;
  program.setProgramDirectory(sandbox.freshProgramDir());
  program.AircraftDir = MakeAircraft(program.InstallDir);

  LinkState state;
  state.DoNotEraseFlag = (mode & kKeepLogsBit) != 0 ? 1 : 0;
  VirtualClock clock;
  InputUnit unit(std::span(data + 1, size - 1));
  InProcessSerialPort port(unit);
  port.open();
  std::ostream quiet(nullptr);
  ConsoleDialogs dialogs(quiet);
  LinkSession link(state, port, clock, dialogs, program);

  if ((mode & kUploadBit) != 0) {
    state.TypeCode = logtype::kCumulative;
    UploadLog(link);
  } else {
    const int pick = (mode & 0x3F) % 7;
    DownloadLogs(link, pick == 6 ? kAllLogs : static_cast<std::uint8_t>('0' + pick));
  }
  sandbox.checkNothingOutside();
  return 0;
}
