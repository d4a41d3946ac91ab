/*
 * Builds and measures frames: the byte sum modulo 256, the checksum that cancels it, the frame
 * size a length byte implies, and the encoding of a frame, with BuildFrame fixing the ground as
 * sender.
 */
#include "core/link/frame.h"

#include <cassert>

namespace tavo {

std::uint8_t ByteSum(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
  return sum;
}

std::uint8_t FrameChecksum(std::span<const std::uint8_t> bytes) {
  // When the sum is already 0, 256 wraps to a checksum of 0.
  return static_cast<std::uint8_t>(256 - ByteSum(bytes));
}

std::size_t FrameSizeFor(std::uint8_t lengthByte) {
  // The 4 covers the start, sender, length and checksum bytes.
  return lengthByte == 0 ? kMaxFrameSize : std::size_t{lengthByte} + 4;
}

std::vector<std::uint8_t> EncodeFrame(std::uint8_t sender, std::uint8_t code,
                                      std::span<const std::uint8_t> parameters) {
  assert(parameters.size() <= 255);
  std::vector<std::uint8_t> frame;
  frame.reserve(parameters.size() + 5);
  frame.push_back(kFrameStart);
  frame.push_back(sender);
  // 255 parameters give 256 here, which wraps to the length byte 0.
  frame.push_back(static_cast<std::uint8_t>(parameters.size() + 1));
  frame.push_back(code);
  frame.insert(frame.end(), parameters.begin(), parameters.end());
  // A ground acknowledge is AA 80 01 A7: these sum to 466, which is 210 modulo 256, so the
  // checksum is 46 (0x2E).
  frame.push_back(FrameChecksum(frame));
  return frame;
}

std::vector<std::uint8_t> BuildFrame(std::uint8_t code,
                                     std::span<const std::uint8_t> parameters) {
  return EncodeFrame(kGroundSender, code, parameters);
}

}  // namespace tavo
