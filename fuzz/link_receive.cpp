// Frames received from the unit, all in memory. The input is a mode byte, then what the unit
// says during a download (input_unit.h). The ground runs the exchanges of a download of one
// type through the link session: the log counts, the unit's aircraft when asked, each log the
// counts name (kept in memory, as the aircraft check keeps one), the erase and the end of the
// session, on the virtual clock. The whole session over the program's files, the link trace
// and the history included, is the download_session target.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/link/aircraft_identity.h"
#include "core/link/frame.h"
#include "core/link/in_process_serial_port.h"
#include "core/link/link_log_types.h"
#include "core/link/link_result.h"
#include "core/link/link_session.h"
#include "core/link/virtual_clock.h"
#include "core/shell/console_dialogs.h"
#include "fuzz_sandbox.h"
#include "input_unit.h"

namespace tavo::fuzz {
namespace {

// Mode byte: the low bits pick the log type ('0'..'5'), 0x20 reads the unit's aircraft from
// its cumulative log after the counts, 0x40 receives at the fast pace, 0x80 keeps the logs in
// the unit.
constexpr std::uint8_t kTypeBits = 0x1F;
constexpr std::uint8_t kUnitAircraftBit = 0x20;
constexpr std::uint8_t kFastPaceBit = 0x40;
constexpr std::uint8_t kKeepLogsBit = 0x80;
// Logs fetched at most per input: every log's exchange is alike, so a few show every path.
constexpr int kMostLogsFetched = 6;

std::int16_t Exchange(LinkSession& link, std::uint8_t code, std::int16_t length) {
  LinkState& state = link.state();
  state.RequestCode = code;
  state.RequestLength = length;
  return link.runLinkExchange();
}

// A program directory that does not exist: the session's trace cannot be opened there, so it
// stops tracing after its first attempt and nothing reaches a disk. The exchanges only read it.
ProgramState& NoProgramDirectory() {
  static ProgramState program = [] {
    ProgramState made;
    made.setProgramDirectory(FuzzSandbox::instance().absentDir());
    return made;
  }();
  return program;
}

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::size_t pick = (mode & kTypeBits) % LinkLogTypes().size();
  const LinkLogType& type = LinkLogTypes()[pick];

  LinkState state;
  VirtualClock clock;
  InputUnit unit(std::span(data + 1, size - 1));
  InProcessSerialPort port(unit);
  port.open();
  std::ostream quiet(nullptr);
  ConsoleDialogs dialogs(quiet);
  LinkSession link(state, port, clock, dialogs, NoProgramDirectory());
  if ((mode & kFastPaceBit) != 0) link.setPace(LinkPace::Fast);

  state.ResultCode = linkresult::kSuccess;
  state.TypeCode = logtype::kCounts;
  if (Exchange(link, msg::kDownloadRequest, 3) != linkresult::kSuccess) return 0;
  if ((mode & kUnitAircraftBit) != 0 && ReadUnitAircraft(link).result != linkresult::kSuccess) return 0;
  int logs = 1;
  if (type.counted) {
    const std::uint8_t count = state.LogCounts[2 * pick];
    logs = state.LogCounts[2 * pick + 1] != 0 ? type.capacity : count;
  }
  state.LogIndex = 0;
  for (int i = 0; i < std::min(logs, kMostLogsFetched); ++i) {
    link.captureNextDownload();
    state.TypeCode = type.code;
    state.LogIndex = static_cast<std::int16_t>(i);
    const bool received = Exchange(link, msg::kDownloadRequest, 3) == linkresult::kSuccess;
    const std::vector<std::uint8_t> log = link.takeCapturedDownload();
    Require(log.size() <= LinkSession::kMaxCapturedDownload, "a log kept past its limit");
    if (!received) return 0;
    // The aircraft number the check before storing reads from an exceedance or fault log.
    if (const auto field = RecordAircraftField(type.code, log)) NamedAircraft(*field);
  }
  if (type.counted && (mode & kKeepLogsBit) == 0) {
    state.TypeCode = type.code;
    if (Exchange(link, msg::kEraseRequest, 3) != linkresult::kSuccess) return 0;
  }
  state.LogIndex = 0;
  Exchange(link, msg::kEndOfSession, 1);
  return 0;
}
