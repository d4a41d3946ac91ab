// A whole download (or upload) session over the program's files. The input is what a unit
// says: a mode byte, then chunks, each a size (one byte 1..255, or 0 and a byte giving the
// size less 256, so 0 4 is a full-length frame of 260) and that many bytes. The unit answers
// each frame the ground sends with the next chunk and falls silent when the input runs out.
// The ground must end the session without crashing, hanging or writing outside its program
// directory. Each input gets a fresh program directory and stores its logs, trace and history
// as the program does, so this target runs far slower than the in-memory link_receive.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <vector>

#include "core/link/download_session.h"
#include "core/link/frame.h"
#include "core/link/in_process_serial_port.h"
#include "core/link/link_session.h"
#include "core/link/unit_endpoint.h"
#include "core/link/upload_session.h"
#include "core/link/virtual_clock.h"
#include "core/shell/console_dialogs.h"
#include "fuzz_sandbox.h"

namespace tavo::fuzz {
namespace {

// Mode byte: the low bits pick the log type ('0'..'5', or all logs), 0x40 runs an upload
// of the cumulative log instead, 0x80 keeps the logs in the unit.
constexpr std::uint8_t kUploadBit = 0x40;
constexpr std::uint8_t kKeepLogsBit = 0x80;

class InputUnit : public UnitEndpoint {
 public:
  explicit InputUnit(std::span<const std::uint8_t> chunks) : rest_(chunks) {}

  void receive(std::span<const std::uint8_t>) override {
    if (rest_.empty()) return;
    std::size_t size = rest_[0];
    std::size_t header = 1;
    if (size == 0 && rest_.size() > 1) {
      size = 256 + rest_[1];
      header = 2;
    }
    const auto chunk = rest_.subspan(header, std::min(size, rest_.size() - header));
    outbox_.insert(outbox_.end(), chunk.begin(), chunk.end());
    rest_ = rest_.subspan(header + chunk.size());
  }

  std::vector<std::uint8_t> transmit() override {
    std::vector<std::uint8_t> out;
    out.swap(outbox_);
    return out;
  }

 private:
  std::span<const std::uint8_t> rest_;
  std::vector<std::uint8_t> outbox_;
};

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
