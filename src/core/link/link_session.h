#pragma once
// One conversation with the unit: the link state, the serial port, the waiter, the
// dialogs and the program state it works with. RunLinkExchange sends the request held in
// the link state and answers each frame the unit sends by the answer table, at a fixed
// pace, until the exchange is finished. The download and upload sessions are built on it
// and serve the screens and the command line alike.

#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/files/output_file.h"
#include "core/link/link_pace.h"

#include "core/link/link_state.h"
#include "core/link/serial_port.h"
#include "core/link/waiter.h"
#include "core/shell/dialogs.h"
#include "core/shell/program_state.h"

namespace tavo {

// File names in the program directory.
inline constexpr std::string_view kTraceFileName = "gpsim.log";
inline constexpr std::string_view kFallbackDownloadName = "download.log";
inline constexpr std::string_view kCumulativeUploadCopy = "cum.dat";
inline constexpr std::string_view kSetupUploadCopy = "setup.dat";

// Trace note written when a session leaves the fast pace, and at the head of every later
// exchange's trace.
inline constexpr std::string_view kFastPaceDroppedNote =
    "Fast pace dropped after a failed receive: fixed pace for the rest of this session";

// How often a fast-pace receive looks for the rest of its frame.
inline constexpr std::int32_t kFastPacePollMs = 1;

// How often a fixed-pace receive wait looks for a stop request.
inline constexpr std::int32_t kStopPollMs = 10;

// How long the line must stay quiet before a request when bytes of an abandoned exchange
// were still coming in (twenty characters' time at 9600 baud).
inline constexpr std::int32_t kQuietLineMs = 20;

// Trace note written when a stop ends a download exchange.
inline constexpr std::string_view kStoppedNote = "Stopped by the user: the exchange was abandoned";

// Pause between upload data frames.
inline constexpr std::int32_t kUploadPauseMs = 1000;

// One receive wait: time for 260 ten-bit characters at `baudRate`, twice (542 ms at 9600).
std::int32_t ReceiveWaitMilliseconds(std::int16_t baudRate);

class LinkSession {
 public:
  LinkSession(LinkState& state, SerialPort& port, Waiter& waiter, Dialogs& dialogs,
              ProgramState& program)
      : state_(state), port_(port), waiter_(waiter), dialogs_(dialogs), program_(program) {}

  LinkState& state() { return state_; }
  Dialogs& dialogs() { return dialogs_; }
  ProgramState& program() { return program_; }
  Waiter& waiter() { return waiter_; }

  // Runs one whole exchange for the request in the link state (RequestCode,
  // RequestLength, TypeCode, LogIndex; ResultCode set to 0 by the caller) and returns
  // ResultCode. After requestStop() nothing more is sent: the result is kStopped.
  std::int16_t runLinkExchange();

  // Sets the request (message code and its length) in the link state and runs its exchange.
  std::int16_t exchange(std::uint8_t code, std::int16_t length) {
    state_.RequestCode = code;
    state_.RequestLength = length;
    return runLinkExchange();
  }

  // The device the session talks over, for messages.
  std::string portName() const { return port_.name(); }

  // The pace of the receives. A fast session that meets a failed receive (no reply, a frame
  // that fails the check, a retransmission request) goes on at the fixed pace for the rest
  // of its life and says so in the trace.
  void setPace(LinkPace pace) { pace_ = pace; }
  LinkPace pace() const { return fastPaceDropped_ ? LinkPace::Fixed : pace_; }

  // Ends the session at once: a download exchange in flight (a log or the log counts) is
  // abandoned at its next receive, without answering the unit, and ends with kStopped; any
  // other exchange (an erase, an upload) runs to its end. Every later exchange sends nothing
  // and returns kStopped, so the session ends as after a failed exchange. Called from the
  // user interface during a wait.
  void requestStop() { stopRequested_ = true; }
  bool stopRequested() const { return stopRequested_; }

  // The next download exchange keeps its log in memory instead of its type's raw file, to be
  // taken by takeCapturedDownload(); at most kMaxCapturedDownload bytes are kept.
  void captureNextDownload() {
    capturing_ = true;
    captured_.clear();
  }
  std::vector<std::uint8_t> takeCapturedDownload() { return std::exchange(captured_, {}); }
  static constexpr std::size_t kMaxCapturedDownload = 65536;

  // A note for the trace: written into the latest exchange's trace at once and at the head
  // of every later exchange's trace, so the trace of the session's end still tells it.
  void addSessionNote(std::string note);

  // The steps of an exchange.
  void sendFrame(std::span<const std::uint8_t> frame);
  void receiveFrame();
  bool handleFrame();  // true when ReplyBuffer is to be sent
  std::vector<std::uint8_t> readUploadChunk();
  void appendLogData(std::uint8_t length);
  void waitMilliseconds(std::int32_t ms) { waiter_.waitMilliseconds(ms); }

  // The download target's first failed write in the latest exchange (ok when none); such an
  // exchange ends with ResultCode 5, so no session goes on as if the logs were stored.
  const FileWriteResult& downloadWriteFailure() const { return downloadFailure_; }
  // Tells the user of a trace file that could not be written, once, after which tracing is
  // tried afresh. The trace is no reason to stop a session.
  void reportTraceFailure();
  // The same message, for a caller that tells it with others (empty when there is none).
  std::string takeTraceFailureMessage();

 private:
  std::vector<std::uint8_t> buildRequestFrame() const;
  void openUploadSource();
  void openDownloadTarget();
  std::vector<std::uint8_t> receiveWholeFrame(std::int32_t limitMs);
  bool stopEndsExchange() const;
  void waitUnlessStopped(std::int32_t ms);
  void discardStaleInput();
  void dropFastPace();
  void finish(std::int16_t result);
  void reply(std::vector<std::uint8_t> frame, bool kept);
  void trace(std::string_view title, std::span<const std::uint8_t> frame);
  void traceNote(std::string_view note);
  void traceFailed(FileWriteResult failure);

  LinkState& state_;
  SerialPort& port_;
  Waiter& waiter_;
  Dialogs& dialogs_;
  ProgramState& program_;

  // Open only during one exchange.
  OutputFile trace_;
  std::ifstream uploadSource_;
  OutputFile downloadTarget_;
  FileWriteResult downloadFailure_;
  std::optional<FileWriteResult> traceFailure_;  // kept until taken; tracing stops meanwhile
  std::vector<std::uint8_t> lastSent_;
  bool capturing_ = false;
  std::vector<std::uint8_t> captured_;
  std::vector<std::string> sessionNotes_;

  LinkPace pace_ = LinkPace::Fixed;
  bool fastPaceDropped_ = false;
  bool stopRequested_ = false;
};

}  // namespace tavo
