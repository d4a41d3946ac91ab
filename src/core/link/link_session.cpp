/*
 * Runs one request-and-answer exchange with the unit over a serial port, with the trace file,
 * upload source and download target that exchange uses. runLinkExchange builds the request from
 * the fields of state_, sends it, then alternates receiveFrame and handleFrame, sending each reply
 * handleFrame prepares, until ExchangeState is finished; its closing steps then settle ResultCode.
 * The codes, buffers, retry count and log counts live in state_, and the first trace failure in
 * traceFailure_, which stops tracing until it is taken. A stop ends an exchange under way only
 * when it is a download, during a wait or right after a receive.
 */
#include "core/link/link_session.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "core/link/frame.h"
#include "core/link/frame_check.h"
#include "core/link/link_log_types.h"
#include "core/link/link_result.h"
#include "core/link/link_trace.h"

namespace tavo {

// 9600 baud gives 2600 / 9600 × 2000 = 541.7, so 542 ms; 1200 baud gives 4333 ms. A rate below 1
// counts as 1, so the division never meets zero.
std::int32_t ReceiveWaitMilliseconds(std::int16_t baudRate) {
  const double baud = std::max<std::int16_t>(baudRate, 1);
  return static_cast<std::int32_t>(std::lround(2600.0 / baud * 2000.0));
}

std::vector<std::uint8_t> LinkSession::buildRequestFrame() const {
  std::vector<std::uint8_t> params;
  switch (state_.RequestCode) {
    case msg::kUploadRequest:
    case msg::kDownloadRequest:
    case msg::kEraseRequest:
      // Requests that name a log carry the type code, then the log index.
      params = {static_cast<std::uint8_t>(state_.TypeCode),
                static_cast<std::uint8_t>(state_.LogIndex)};
      break;
    default:
      break;
  }
  // RequestLength counts the code, so 3 gives two parameters; missing ones are zero bytes, and a
  // length below 1 counts as 1, giving none.
  params.resize(std::max<std::int16_t>(state_.RequestLength, 1) - 1);
  return BuildFrame(static_cast<std::uint8_t>(state_.RequestCode), params);
}

void LinkSession::openUploadSource() {
  std::string_view name;
  // Only cumulative and setup have an upload copy; any other type leaves the stream closed and the
  // result kNoUploadFile.
  if (state_.TypeCode == logtype::kCumulative) name = kCumulativeUploadCopy;
  if (state_.TypeCode == logtype::kSetup) name = kSetupUploadCopy;
  if (!name.empty()) uploadSource_.open(program_.InstallDir / name, std::ios::binary);
  const bool empty = uploadSource_.is_open() &&
                     uploadSource_.peek() == std::ifstream::traits_type::eof();
  // A copy that exists but is empty fails too, as there would be nothing to send.
  if (!uploadSource_.is_open() || empty) state_.ResultCode = linkresult::kNoUploadFile;
  // Clears the flags left by a failed open or by peek, so the later rewind and reads work.
  uploadSource_.clear();
}

void LinkSession::openDownloadTarget() {
  // The previous exchange's target is closed first, so each download opens the file of its own
  // type.
  downloadTarget_.close();
  // Stands for the failure when the type code has no table entry, such as the counts code.
  FileWriteResult opened{{}, "no download file for this type"};
  if (const LinkLogType* type = FindLinkLogType(state_.TypeCode))
    opened = downloadTarget_.open(program_.*(type->rawPath), OutputFile::Mode::Append);
  // downloadFailure_ takes the failure only when even the fallback will not open; the result is
  // kNoDownloadFile either way.
  if (!opened) {
    // The raw file cannot be opened: the bytes go to the fallback file in the program
    // directory, so that a download is never lost.
    if (!downloadTarget_.open(program_.InstallDir / kFallbackDownloadName, OutputFile::Mode::Append))
      downloadFailure_ = opened;
    state_.ResultCode = linkresult::kNoDownloadFile;
  }
}

std::string LinkSession::takeTraceFailureMessage() {
  // std::exchange empties the slot, so each failure is reported once and the next exchange tries
  // tracing again.
  const auto failure = std::exchange(traceFailure_, std::nullopt);
  return failure ? "The link trace could not be written:\n" + failure->message() : std::string();
}

void LinkSession::reportTraceFailure() {
  if (const std::string text = takeTraceFailureMessage(); !text.empty()) dialogs_.message(text);
}

void LinkSession::traceFailed(FileWriteResult failure) {
  trace_.close();
  // What was written is of no use and may be what filled the disk.
  if (!IsSymbolicLink(failure.path)) {
    std::error_code ignored;
    std::filesystem::remove(failure.path, ignored);
  }
  // Only the first failure is kept for the message.
  if (!traceFailure_) traceFailure_ = std::move(failure);
}

void LinkSession::trace(std::string_view title, std::span<const std::uint8_t> frame) {
  if (!trace_.isOpen()) return;
  std::ostringstream records;
  TraceFrame(records, title, frame);
  if (auto written = trace_.write(records.str()); !written) traceFailed(std::move(written));
}

void LinkSession::traceNote(std::string_view note) {
  if (!trace_.isOpen()) return;
  std::ostringstream text;
  TraceNote(text, note);
  if (auto written = trace_.write(text.str()); !written) traceFailed(std::move(written));
}

void LinkSession::addSessionNote(std::string note) {
  // The note is appended to the trace at once, in its own open, write and close, and also kept so
  // every later exchange repeats it at the head of its truncated trace.
  if (!traceFailure_) {
    if (auto opened = trace_.open(program_.InstallDir / kTraceFileName, OutputFile::Mode::Append); !opened)
      traceFailed(std::move(opened));
    traceNote(note);
    if (auto closed = trace_.close(); !closed) traceFailed(std::move(closed));
  }
  sessionNotes_.push_back(std::move(note));
}

std::int16_t LinkSession::runLinkExchange() {
  // After a stop every later exchange ends here, before anything is sent or the trace is
  // truncated.
  if (stopRequested_) {
    state_.ResultCode = linkresult::kStopped;
    return state_.ResultCode;
  }
  // Reset to the no-failure value; it tests false only after an open or write of this exchange has
  // failed.
  downloadFailure_ = {};
  if (!traceFailure_) {
    // Truncate: the trace holds only this exchange, headed by the kept notes.
    if (auto opened = trace_.open(program_.InstallDir / kTraceFileName, OutputFile::Mode::Truncate); !opened)
      traceFailed(std::move(opened));
  }
  if (fastPaceDropped_) traceNote(kFastPaceDroppedNote);
  for (const auto& note : sessionNotes_) traceNote(note);
  if (state_.RequestCode == msg::kUploadRequest) openUploadSource();
  // The counts query writes no raw file: its answer lands in LogCounts.
  const bool download =
      state_.RequestCode == msg::kDownloadRequest && state_.TypeCode != logtype::kCounts;
  // While capturing_ is set the data goes to captured_ and no raw file is opened.
  if (download && !capturing_) openDownloadTarget();

  // A download runs even into the fallback file.
  if (state_.ResultCode == linkresult::kSuccess || state_.RequestCode == msg::kDownloadRequest) {
    // Drained before every request, not only after a stop.
    discardStaleInput();
    state_.ExchangeState = kExchangeRunning;
    state_.CommandBuffer = buildRequestFrame();
    sendFrame(state_.CommandBuffer);
    // Reset only here, so one retransmission is allowed per exchange, whichever side asks; the
    // second ends the exchange.
    state_.RetryCount = 0;
    while (state_.ExchangeState != kExchangeFinished) {
      state_.ReceivedCount = 0;
      receiveFrame();
      // A stop seen after a receive ends the download as kStopped before handleFrame sees that
      // frame.
      if (state_.ExchangeState != kExchangeFinished && stopEndsExchange()) {
        traceNote(kStoppedNote);
        finish(linkresult::kStopped);
      }
      // handleFrame returns true when ReplyBuffer holds a frame to send.
      if (state_.ExchangeState != kExchangeFinished && handleFrame())
        sendFrame(state_.ReplyBuffer);
    }
  }

  if (auto closed = trace_.close(); !closed) traceFailed(std::move(closed));
  uploadSource_.close();
  uploadSource_.clear();
  // A close failure is kept only when no earlier failure was recorded.
  if (auto closed = downloadTarget_.close(); !closed && downloadFailure_) downloadFailure_ = std::move(closed);
  // Any recorded open or write failure makes the result kNoDownloadFile, whatever the exchange
  // itself ended with.
  if (!downloadFailure_) state_.ResultCode = linkresult::kNoDownloadFile;
  // Capture mode lasts for one exchange.
  capturing_ = false;
  return state_.ResultCode;
}

void LinkSession::sendFrame(std::span<const std::uint8_t> frame) {
  // The port is opened at the first send; a port that will not open ends the exchange before
  // anything is traced or written.
  if (!port_.isOpen() && port_.open() != PortOpenResult::Opened) {
    // Nothing can go on the line: end the exchange as a failed transmission.
    state_.ResultCode = linkresult::kTransmitError;
    state_.ExchangeState = kExchangeFinished;
    return;
  }
  trace(kTransmitTitle, frame);
  // Kept so that a retransmission request from the unit can be answered with exactly this frame.
  lastSent_.assign(frame.begin(), frame.end());
  port_.write(frame);
  // A line error marks the result, but the exchange still goes on to receive.
  if (port_.takeLineError()) state_.ResultCode = linkresult::kTransmitError;
}

// The unit speaks only when spoken to: bytes waiting before a request are the rest of an
// exchange that a stop abandoned, and would spoil the answer to this one. They are read until
// the line has been quiet for a moment, as the unit may still be sending that frame; a line
// that never falls quiet is left after one receive wait.
void LinkSession::discardStaleInput() {
  const std::int64_t end = waiter_.nowMilliseconds() + ReceiveWaitMilliseconds(state_.BaudRate);
  // Each round reads what is waiting and pauses kQuietLineMs; the loop ends once a pause brings
  // nothing new, or at the deadline.
  while (port_.bytesAvailable() > 0 && waiter_.nowMilliseconds() < end) {
    port_.readAll();
    waitMilliseconds(kQuietLineMs);
  }
}

bool LinkSession::stopEndsExchange() const {
  // An upload or erase exchange already under way runs to its end despite a stop.
  return stopRequested_ && state_.RequestCode == msg::kDownloadRequest;
}

// Waits `ms`, or less when a stop ends the exchange meanwhile.
void LinkSession::waitUnlessStopped(std::int32_t ms) {
  const std::int64_t end = waiter_.nowMilliseconds() + ms;
  // Sleeps in slices of at most kStopPollMs, so a stop is seen within one slice; the time left
  // comes from the clock, as a wait may last longer than asked.
  for (std::int64_t left = ms; left > 0 && !stopEndsExchange(); left = end - waiter_.nowMilliseconds())
    waitMilliseconds(static_cast<std::int32_t>(std::min<std::int64_t>(kStopPollMs, left)));
}

std::vector<std::uint8_t> LinkSession::receiveWholeFrame(std::int32_t limitMs) {
  const std::int64_t start = waiter_.nowMilliseconds();
  std::vector<std::uint8_t> bytes;
  for (;;) {
    if (port_.bytesAvailable() > 0) {
      const auto more = port_.readAll();
      bytes.insert(bytes.end(), more.begin(), more.end());
    }
    // The frame is complete once the count reaches what its length byte implies: L = 3 needs 7
    // bytes, L = 0 needs 260. Extra bytes from the same read are returned too and fail the size
    // check later.
    if (bytes.size() >= 3 && bytes.size() >= FrameSizeFor(bytes[2])) return bytes;
    const std::int64_t elapsed = waiter_.nowMilliseconds() - start;
    // At the limit, or at a stop, whatever has arrived is returned.
    if (elapsed >= limitMs || stopEndsExchange()) return bytes;
    waitMilliseconds(static_cast<std::int32_t>(std::min<std::int64_t>(kFastPacePollMs, limitMs - elapsed)));
  }
}

void LinkSession::dropFastPace() {
  // Happens once, and only from fast pace; the note is also repeated at the head of each later
  // trace.
  if (pace_ != LinkPace::Fast || fastPaceDropped_) return;
  fastPaceDropped_ = true;
  traceNote(kFastPaceDroppedNote);
}

void LinkSession::receiveFrame() {
  const std::int32_t limit = ReceiveWaitMilliseconds(state_.BaudRate);
  std::vector<std::uint8_t> bytes;
  if (pace() == LinkPace::Fast) {
    bytes = receiveWholeFrame(limit);
  } else {
    waitUnlessStopped(limit);
    // After a stop the answer stays on the line, as the rest of a frame may: the next request
    // drains it.
    if (!stopEndsExchange() && port_.bytesAvailable() > 0) bytes = port_.readAll();
  }
  // After a stop the exchange state is left alone; runLinkExchange finishes it as kStopped.
  if (stopEndsExchange()) return;  // what arrived is of no use now
  const bool lineError = port_.takeLineError();
  // Silence ends the exchange at once, with no retransmission request.
  if (bytes.empty()) {
    dropFastPace();
    state_.ResultCode = linkresult::kCommunicationFailure;
    state_.ExchangeState = kExchangeFinished;
    return;
  }
  // The buffer keeps the first 261 bytes; the count covers everything read, so an
  // overlong receive fails the size and framing checks.
  auto& buffer = state_.ReceiveBuffer;
  // Zero-filling keeps bytes of an earlier frame out of ValidateFrame's parameter reads.
  buffer.fill(0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
  state_.ReceivedCount = static_cast<std::int16_t>(
      std::min<std::size_t>(bytes.size(), std::numeric_limits<std::int16_t>::max()));
  trace(kReceiveTitle, bytes);
  // A size that disagrees with the length byte marks the frame incomplete; handleFrame sets
  // success again only if the frame passes its check.
  if (bytes.size() != FrameSizeFor(buffer[2])) state_.ResultCode = linkresult::kIncompleteFrame;
  // A line error overrides either result.
  if (lineError) state_.ResultCode = linkresult::kCommunicationFailure;
}

void LinkSession::finish(std::int16_t result) {
  state_.ExchangeState = kExchangeFinished;
  state_.ResultCode = result;
}

// With kept set the reply becomes the command that later acknowledgements are read against;
// acknowledgements and retransmission requests are sent without it, so after StartTransfer a later
// acknowledge from the unit still maps to StartTransfer.
void LinkSession::reply(std::vector<std::uint8_t> frame, bool kept) {
  state_.ReplyBuffer = std::move(frame);
  if (kept) state_.CommandBuffer = state_.ReplyBuffer;
}

bool LinkSession::handleFrame() {
  const auto& buffer = state_.ReceiveBuffer;
  const FrameCheck check = ValidateFrame(buffer, static_cast<std::size_t>(state_.ReceivedCount));
  if (!check.passed) {
    dropFastPace();
    // Only the first bad frame of the exchange gets a retransmission request with the check's two
    // reason characters; the next one fails the exchange.
    if (++state_.RetryCount <= 1) {
      const std::uint8_t reason[] = {static_cast<std::uint8_t>(check.reason[0]),
                                     static_cast<std::uint8_t>(check.reason[1])};
      reply(BuildFrame(msg::kRetransmit, reason), false);
      return true;
    }
    finish(linkresult::kCommunicationFailure);
    return false;
  }

  // A frame that passes clears an incomplete-frame or earlier failure result.
  state_.ResultCode = linkresult::kSuccess;
  const std::uint8_t length = buffer[2];
  switch (buffer[3]) {
    case msg::kRetransmit:
      dropFastPace();
      if (++state_.RetryCount <= 1) {
        // The last frame sent is repeated and becomes the command again.
        reply(lastSent_, true);
        return true;
      }
      finish(linkresult::kCommunicationFailure);
      return false;

    case msg::kAcknowledge: {
      // The unit's acknowledge is read against the code of the last kept command; a buffer too
      // short to hold a code gives -1, which ends the exchange.
      const int sent = state_.CommandBuffer.size() > 3 ? state_.CommandBuffer[3] : -1;
      switch (sent) {
        case msg::kDownloadRequest:
          // An acknowledged download request is followed by the request to start sending.
          reply(BuildFrame(msg::kStartTransfer), true);
          state_.ExchangeState = kExchangeRunning;
          return true;
        case msg::kStartTransfer:
          reply(BuildFrame(msg::kAcknowledge), false);
          return true;
        case msg::kUploadRequest: {
          // The type is read back from the request's parameter, and the source is rewound before
          // its first chunk.
          state_.TypeCode = state_.CommandBuffer[4];
          uploadSource_.clear();
          uploadSource_.seekg(0);
          reply(BuildFrame(msg::kUploadData, readUploadChunk()), true);
          state_.ExchangeState = kExchangeRunning;
          return true;
        }
        case msg::kUploadData: {
          const auto chunk = readUploadChunk();
          // A source read to its end sends the end-of-upload flag '0' instead of another chunk.
          if (chunk.empty()) {
            const std::uint8_t flag[] = {'0'};
            reply(BuildFrame(msg::kEndOfUpload, flag), true);
          } else {
            waitMilliseconds(kUploadPauseMs);
            reply(BuildFrame(msg::kUploadData, chunk), true);
          }
          return true;
        }
        case msg::kEraseRequest:
          reply(BuildFrame(msg::kEraseConfirm), false);
          state_.ExchangeState = kExchangeRunning;
          return true;
        default:  // 0xA4, 0xAD and any request without a rule
          state_.ExchangeState = kExchangeFinished;
          return false;
      }
    }

    case msg::kData:
      if (state_.TypeCode == logtype::kCounts) {
        // Only the parameter bytes the frame carries; the rest stay 0 from before the query.
        const std::size_t params = length == 0 ? 255 : length - 1u;
        std::copy_n(buffer.begin() + 4, std::min(params, state_.LogCounts.size()),
                    state_.LogCounts.begin());
      } else {
        appendLogData(length);
      }
      reply(BuildFrame(msg::kAcknowledge), false);
      return true;

    case msg::kEndOfData:
      // '1' means more data follows; any other flag ends the exchange with no reply, and the
      // result stays success.
      if (buffer[4] == '1') {
        state_.ExchangeState = kExchangeGoingOn;
        reply(BuildFrame(msg::kAcknowledge), false);
        return true;
      }
      state_.ExchangeState = kExchangeFinished;
      return false;

    default:
      state_.ExchangeState = kExchangeFinished;
      return false;
  }
}

std::vector<std::uint8_t> LinkSession::readUploadChunk() {
  std::vector<std::uint8_t> chunk(kMaxUploadChunk);
  uploadSource_.read(reinterpret_cast<char*>(chunk.data()), kMaxUploadChunk);
  // gcount is what the read delivered: at most 254, and 0 at the end of the source. A short read
  // leaves the stream failed, so the following read gives 0 bytes and ends the upload.
  chunk.resize(static_cast<std::size_t>(std::max<std::streamsize>(uploadSource_.gcount(), 0)));
  return chunk;
}

void LinkSession::appendLogData(std::uint8_t length) {
  // n is L, with L = 0 taken as 256; the data is the n-1 bytes after the code at offset 4, so L =
  // 11 gives 10 bytes.
  const std::size_t n = length == 0 ? 256 : length;
  if (capturing_) {
    const auto data = std::span(state_.ReceiveBuffer).subspan(4, n - 1);
    // Bytes beyond kMaxCapturedDownload are dropped; the inner min keeps the subtraction from
    // wrapping once the limit is reached.
    const std::size_t kept = std::min(data.size(), kMaxCapturedDownload - std::min(kMaxCapturedDownload, captured_.size()));
    captured_.insert(captured_.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(kept));
    return;
  }
  // Nothing is written when no target is open or an earlier failure was recorded.
  if (!downloadTarget_.isOpen() || !downloadFailure_) return;
  // After a failed write nothing more is appended: the file would have a hole in it.
  if (auto written = downloadTarget_.write(std::span(state_.ReceiveBuffer).subspan(4, n - 1)); !written) {
    downloadFailure_ = std::move(written);
    downloadTarget_.close();
  }
}

}  // namespace tavo
