#pragma once
// The check a received frame passes before the ground believes it. A failed check
// carries the two-character reason sent back in the retransmission request:
// "01" bad start byte, "02" bad sender byte, "04" length does not match the bytes
// received, "08" bad checksum, "10" unknown code, "20" wrong length for the code,
// "21" parameter out of range.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tavo {

struct FrameCheck {
  bool passed = true;
  std::string reason;  // two ASCII characters when the frame failed
};

// `received` holds the bytes kept from one receive (at least 6 readable bytes, zero-filled
// beyond what arrived); `receivedCount` is how many bytes that receive read, which may
// exceed what was kept.
FrameCheck ValidateFrame(std::span<const std::uint8_t> received, std::size_t receivedCount);

}  // namespace tavo
