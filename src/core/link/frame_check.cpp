/*
 * Checks a frame from the unit in order, framing first, then the checksum, then the length and
 * parameter ranges its code requires, and returns the first failure found.
 */
#include "core/link/frame_check.h"

#include <cassert>

#include "core/link/frame.h"

namespace tavo {
namespace {

FrameCheck Fail(const char* reason) { return {false, reason}; }

bool IsTypeCode(std::uint8_t b) { return b >= '0' && b <= '5'; }

}  // namespace

FrameCheck ValidateFrame(std::span<const std::uint8_t> received, std::size_t receivedCount) {
  assert(received.size() >= 6);
  const std::uint8_t length = received[2];
  // A 260-byte receive whose length byte is 0 is a full frame, as L = 0 stands for 256.
  const bool fullLengthFrame = length == 0 && receivedCount == kMaxFrameSize;
  // Otherwise L must equal the bytes received less start, sender, length and checksum: a 7-byte
  // receive needs L = 3.
  const bool framed = received[0] == kFrameStart && received[1] == kUnitSender &&
                      receivedCount >= 4 && length == receivedCount - 4;
  if (!fullLengthFrame && !framed) {
    // The reasons are tried in this order, so a frame with both a bad start and a bad sender
    // reports "01".
    if (received[0] != kFrameStart) return Fail("01");
    if (received[1] != kUnitSender) return Fail("02");
    return Fail("04");
  }

  // The sum covers every byte received, checksum included, so a good frame sums to 0.
  if (ByteSum(received.first(receivedCount)) != 0) return Fail("08");

  const std::uint8_t p1 = received[4];
  const std::uint8_t p2 = received[5];
  switch (received[3]) {
    case msg::kAcknowledge:
    case msg::kEraseConfirm:
    case msg::kStartTransfer:
      return length == 1 ? FrameCheck{} : Fail("20");
    case msg::kUploadData:
    case msg::kData:
    case msg::kEraseRequest:
      // These codes are accepted with any length.
      return {};
    case msg::kEndOfUpload:
    case msg::kEndOfData:
      return length == 2 ? FrameCheck{} : Fail("20");
    case msg::kUploadRequest:
    case msg::kDownloadRequest:
    case msg::kUnitRequest:
      // Past a short frame p1 and p2 read the caller's zero fill, and the range check runs before
      // the length check, so a request with L = 1 fails with "21".
      if (!IsTypeCode(p1) || p2 > 99) return Fail("21");
      return length == 3 ? FrameCheck{} : Fail("20");
    case msg::kRetransmit:
      // The accepted range covers every reason this check itself produces.
      if (p1 < '0' || p1 > '2' || p2 < '0' || p2 > '8') return Fail("21");
      return length == 3 ? FrameCheck{} : Fail("20");
    default:
      return Fail("10");
  }
}

}  // namespace tavo
