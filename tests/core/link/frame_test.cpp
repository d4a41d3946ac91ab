/*
 * Checks the frame builder and encoder against fixed wire bytes and against the rule that every
 * encoded frame sums to zero modulo 256, for parameter counts from none up to the largest, 255.
 */
#include "core/link/frame.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each expected frame sums to zero modulo 256. For end of session, 0xAA + 0x80 + 0x01 + 0xAD +
// 0x28 is 512. The length byte counts the code plus the parameters, so it is 1 with no parameters
// and 3 with two.
TEST(LinkFrame, GroundFramesHaveTheExpectedBytes) {
  const Bytes reason{'0', '8'};
  const Bytes request{'3', 7};
  struct Case {
    Bytes built;
    Bytes wire;
  } cases[] = {
      {BuildFrame(msg::kEndOfSession), {0xAA, 0x80, 0x01, 0xAD, 0x28}},
      {BuildFrame(msg::kRetransmit, reason), {0xAA, 0x80, 0x03, 0xA9, 0x30, 0x38, 0xC2}},
      {BuildFrame(msg::kDownloadRequest, request), {0xAA, 0x80, 0x03, 0xA6, 0x33, 0x07, 0xF3}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.wire);
}

TEST(LinkFrame, EveryEncodedFrameSumsToZero) {
  // Parameters and whole frame: start, sender, length, code, the parameters, checksum.
  const std::pair<std::size_t, std::size_t> sizes[] = {{0, 5}, {1, 6}, {200, 205}, {254, 259}, {255, 260}};
  for (const auto& [n, size] : sizes) {
    Bytes params(n);
    // The parameters count up from 0x31, so the checksum is tested over varied bytes and not only
    // zeros.
    std::iota(params.begin(), params.end(), std::uint8_t{0x31});
    const Bytes frame = EncodeFrame(kUnitSender, msg::kData, params);
    ASSERT_EQ(frame.size(), size) << n;
    EXPECT_EQ(frame[1], kUnitSender);
    EXPECT_EQ(std::accumulate(frame.begin(), frame.end(), 0u) % 256, 0u) << n;
  }
  // 255 parameters: length byte 0, the 260-byte frame.
  EXPECT_EQ(EncodeFrame(kUnitSender, msg::kData, Bytes(255)).size(), kMaxFrameSize);
  // With 255 parameters the length is 256, which wraps to 0 in one byte.
  EXPECT_EQ(EncodeFrame(kUnitSender, msg::kData, Bytes(255))[2], 0);
}

}  // namespace
}  // namespace tavo
