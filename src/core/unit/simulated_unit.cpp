/*
 * Runs the unit's end of the link. receive cuts the ground's bytes into frames by their length
 * byte, and takeFrame checks each one: a bad frame gets a retransmission request, a good one goes
 * to answer, which moves a small phase machine through download, erase and upload. Every outgoing
 * frame passes through put, which applies the planned fault once, keeps the intact frame as
 * lastFrame_ for retransmission, and appends the line bytes to output_ until transmit takes them.
 * A frame cut short waits for more bytes until lineIdle is called.
 */
#include "core/unit/simulated_unit.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/link/frame.h"

namespace tavo {

namespace {

// Parameter of the end-of-data frame that closes a download or an erase.
constexpr std::uint8_t kFinished = '0';

// The unit's check of a ground frame: nothing when it is good, else the two reason
// characters of the retransmission request (the same reasons the ground uses).
std::optional<std::array<std::uint8_t, 2>> CheckGroundFrame(const std::vector<std::uint8_t>& f) {
  auto reason = [](char a, char b) {
    return std::array<std::uint8_t, 2>{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)};
  };
  const std::size_t n = f.size();
  // Checks run in this order and only the first failure is reported, e.g. a bad start byte gives
  // "01" even when the checksum is wrong too.
  if (n < 4 || f[0] != kFrameStart) return reason('0', '1');
  if (f[1] != kGroundSender) return reason('0', '2');
  if (FrameSizeFor(f[2]) != n) return reason('0', '4');
  if (ByteSum(f) != 0) return reason('0', '8');

  const std::uint8_t length = f[2];
  const auto withLength = [&](std::uint8_t wanted) {
    return length == wanted ? std::nullopt : std::optional(reason('2', '0'));
  };
  // Download, upload and erase requests carry a type character and an index byte of at most 99;
  // only a download may ask for the counts.
  const auto typeAndIndex = [&](bool countsAllowed) -> std::optional<std::array<std::uint8_t, 2>> {
    if (length != 3) return reason('2', '0');
    const bool typeOk = (f[4] >= '0' && f[4] <= '5') || (countsAllowed && f[4] == logtype::kCounts);
    if (!typeOk || f[5] > 99) return reason('2', '1');
    return std::nullopt;
  };
  switch (f[3]) {
    case msg::kAcknowledge:
    case msg::kStartTransfer:
    case msg::kEraseConfirm:
    case msg::kEndOfSession:
      return withLength(1);
    case msg::kEndOfUpload:
      return withLength(2);
    case msg::kUploadData:
      // Any length but 1 is accepted for upload data.
      return length >= 2 || length == 0 ? std::nullopt : std::optional(reason('2', '0'));
    case msg::kDownloadRequest:
      return typeAndIndex(true);
    case msg::kUploadRequest:
    case msg::kEraseRequest:
      return typeAndIndex(false);
    case msg::kRetransmit:
      if (length != 3) return reason('2', '0');
      // Accepts reason "0".."2" then "0".."8", which covers every reason this check itself
      // produces.
      if (f[4] < '0' || f[4] > '2' || f[5] < '0' || f[5] > '8') return reason('2', '1');
      return std::nullopt;
    default:
      return reason('1', '0');
  }
}

}  // namespace

SimulatedUnit::SimulatedUnit(UnitLogStore store, SimulatedUnitOptions options)
    : store_(std::move(store)), options_(options) {
  // Clamped so sendNextData always sends at least one byte and never more than a frame can hold.
  options_.dataBytesPerFrame = std::clamp<std::size_t>(options_.dataBytesPerFrame, 1, 255);
}

void SimulatedUnit::receive(std::span<const std::uint8_t> fromGround) {
  input_.insert(input_.end(), fromGround.begin(), fromGround.end());
  // A frame is complete once its length byte has come and as many bytes as it announces.
  while (input_.size() >= 3 && input_.size() >= FrameSizeFor(input_[2])) {
    const auto size = static_cast<std::ptrdiff_t>(FrameSizeFor(input_[2]));
    const Bytes frame(input_.begin(), input_.begin() + size);
    input_.erase(input_.begin(), input_.begin() + size);
    takeFrame(frame);
  }
}

void SimulatedUnit::lineIdle() {
  if (input_.empty()) return;
  // A partial frame never matches its announced size, so CheckGroundFrame rejects it and the
  // ground is asked to resend.
  const Bytes partial = std::move(input_);
  // A moved-from vector is left in a valid but unspecified state, so it is cleared explicitly.
  input_.clear();
  takeFrame(partial);
}

std::vector<std::uint8_t> SimulatedUnit::transmit() { return std::exchange(output_, {}); }

void SimulatedUnit::takeFrame(const Bytes& frame) {
  if (const auto reason = CheckGroundFrame(frame)) {
    groundCodes_.push_back(0);
    send(msg::kRetransmit, *reason);
    return;
  }
  groundCodes_.push_back(frame[3]);
  // heldBack_ is set only by the Retransmit fault; the next good ground frame, whatever its code,
  // releases the held frame instead of being answered.
  if (!heldBack_.empty()) {
    // The ground has answered our retransmission request: now the frame it stood for.
    put(std::exchange(heldBack_, {}));
    return;
  }
  answer(frame);
}

void SimulatedUnit::answer(const Bytes& frame) {
  const std::uint8_t code = frame[3];
  // Turns the type character '0'..'5' into 0..5; CheckGroundFrame has already checked its range.
  const auto typeOf = [&] { return frame[4] - '0'; };
  switch (code) {
    case msg::kRetransmit:
      // lastFrame_ is the intact frame, so a resend carries what was meant, not what a fault put
      // on the line.
      if (!lastFrame_.empty()) put(lastFrame_);
      return;
    case msg::kDownloadRequest: {
      phase_ = Phase::DownloadAcknowledged;
      sentBytes_ = 0;
      // For counts, the eight count bytes are sent as the download; otherwise the indexed log,
      // which is empty past the end, so the first ask gets end of data straight away.
      if (frame[4] == logtype::kCounts) {
        const auto counts = store_.countAnswer();
        outgoing_.assign(counts.begin(), counts.end());
      } else {
        type_ = typeOf();
        outgoing_ = store_.log(type_, frame[5]);
      }
      send(msg::kAcknowledge);
      return;
    }
    case msg::kStartTransfer:
    case msg::kAcknowledge:
      // 0xA8 starts the transfer; each 0xA7 asks for the next frame. A repeated 0xA8 (the
      // ground sending its last kept frame again) also asks for the next one.
      if (phase_ == Phase::DownloadAcknowledged && code == msg::kStartTransfer) phase_ = Phase::Sending;
      if (phase_ == Phase::Sending) sendNextData();
      return;
    case msg::kEraseRequest:
      phase_ = Phase::EraseAcknowledged;
      type_ = typeOf();
      send(msg::kAcknowledge);
      return;
    case msg::kEraseConfirm:
      // A confirm that does not follow an erase request is ignored without a reply.
      if (phase_ != Phase::EraseAcknowledged) return;
      store_.erase(type_);
      if (eraseHandler_) eraseHandler_(type_);
      phase_ = Phase::Idle;
      send(msg::kEndOfData, std::array{kFinished});
      return;
    case msg::kUploadRequest:
      phase_ = Phase::Uploading;
      type_ = typeOf();
      upload_.clear();
      send(msg::kAcknowledge);
      return;
    case msg::kUploadData:
      if (phase_ != Phase::Uploading) return;
      // Skips start, sender, length and code bytes and drops the trailing checksum.
      upload_.insert(upload_.end(), frame.begin() + 4, frame.end() - 1);
      send(msg::kAcknowledge);
      return;
    case msg::kEndOfUpload:
      if (phase_ != Phase::Uploading) return;
      phase_ = Phase::Idle;
      // Kept even when it is not a whole log, so receivedUpload shows exactly what arrived.
      uploads_[type_] = upload_;
      // A whole cumulative or setup log becomes the one the unit holds and sends.
      if (IsUploadableLog(type_, upload_)) store_.add(type_, upload_);
      if (uploadHandler_) uploadHandler_(type_, upload_);
      send(msg::kAcknowledge);
      return;
    case msg::kEndOfSession:
      phase_ = Phase::Idle;
      send(msg::kAcknowledge);
      return;
    default:
      return;  // no rule: the unit stays silent
  }
}

void SimulatedUnit::sendNextData() {
  if (sentBytes_ >= outgoing_.size()) {
    phase_ = Phase::Idle;
    send(msg::kEndOfData, std::array{kFinished});
    return;
  }
  // e.g. 600 bytes at 255 per frame go as 255, 255 and 90, and the next ask gets end of data.
  const std::size_t n = std::min(options_.dataBytesPerFrame, outgoing_.size() - sentBytes_);
  send(msg::kData, std::span(outgoing_).subspan(sentBytes_, n));
  sentBytes_ += n;
}

void SimulatedUnit::send(std::uint8_t code, std::span<const std::uint8_t> parameters) {
  put(EncodeFrame(kUnitSender, code, parameters));
}

void SimulatedUnit::put(Bytes frame) {
  ++framesSent_;
  // framesSent_ is 1-based and counts every frame put on the line, retransmissions included,
  // matching UnitFault::frameNumber.
  const bool spoil = options_.fault && !faultDone_ && framesSent_ == options_.fault->frameNumber;
  const Bytes line = spoil ? SpoilFrame(options_.fault->kind, frame) : frame;
  if (spoil) {
    faultDone_ = true;
    // The intact frame waits until the ground's next good frame.
    if (options_.fault->kind == UnitFaultKind::Retransmit) heldBack_ = frame;
  }
  output_.insert(output_.end(), line.begin(), line.end());
  lastFrame_ = std::move(frame);
}

}  // namespace tavo
