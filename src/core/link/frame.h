#pragma once
// The frame every message travels in, in either direction:
//   AA, sender, L, code, L-1 parameter bytes, checksum
// where L counts the code and its parameters (L = 0 means 256 in a received frame) and the
// checksum makes all bytes of the frame add up to 0 modulo 256.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavo {

inline constexpr std::uint8_t kFrameStart = 0xAA;
inline constexpr std::uint8_t kGroundSender = 0x80;
inline constexpr std::uint8_t kUnitSender = 0x20;

// Longest frame on the line: L = 0 (256), so 260 bytes.
inline constexpr std::size_t kMaxFrameSize = 260;
// Most data bytes in one upload data frame (L = 255).
inline constexpr std::size_t kMaxUploadChunk = 254;

// Message codes.
namespace msg {
inline constexpr std::uint8_t kUploadRequest = 0xA0;    // ground: type, log index
inline constexpr std::uint8_t kData = 0xA1;             // unit: data bytes / log counts
inline constexpr std::uint8_t kUploadData = 0xA2;       // ground: up to 254 data bytes
inline constexpr std::uint8_t kEndOfData = 0xA3;        // unit: flag "1" = go on
inline constexpr std::uint8_t kEndOfUpload = 0xA4;      // ground: flag "0"
inline constexpr std::uint8_t kUnitRequest = 0xA5;      // unit: type, log index (no rule)
inline constexpr std::uint8_t kDownloadRequest = 0xA6;  // ground: type, log index
inline constexpr std::uint8_t kAcknowledge = 0xA7;      // both
inline constexpr std::uint8_t kStartTransfer = 0xA8;    // ground
inline constexpr std::uint8_t kRetransmit = 0xA9;       // both: two reason characters
inline constexpr std::uint8_t kEraseRequest = 0xAA;     // ground: type, log index
inline constexpr std::uint8_t kEraseConfirm = 0xAC;     // ground
inline constexpr std::uint8_t kEndOfSession = 0xAD;     // ground
}  // namespace msg

// Type codes as they travel (ASCII digits).
namespace logtype {
inline constexpr std::uint8_t kData = '0';
inline constexpr std::uint8_t kExceedance = '1';
inline constexpr std::uint8_t kFault = '2';
inline constexpr std::uint8_t kTrend = '3';
inline constexpr std::uint8_t kCumulative = '4';
inline constexpr std::uint8_t kSetup = '5';
inline constexpr std::uint8_t kCounts = '7';
}  // namespace logtype

// Sum of `bytes` modulo 256.
std::uint8_t ByteSum(std::span<const std::uint8_t> bytes);

// The checksum byte that makes `bytes` plus the checksum add up to 0 modulo 256.
std::uint8_t FrameChecksum(std::span<const std::uint8_t> bytes);

// Size of a whole frame whose length byte is `lengthByte` (260 when it is 0).
std::size_t FrameSizeFor(std::uint8_t lengthByte);

// Encodes one frame from `sender` (kGroundSender or kUnitSender). `parameters` holds at
// most 255 bytes; 255 parameters give the length byte 0 (a 260-byte frame).
std::vector<std::uint8_t> EncodeFrame(std::uint8_t sender, std::uint8_t code,
                                      std::span<const std::uint8_t> parameters = {});

// A frame as the ground sends it.
std::vector<std::uint8_t> BuildFrame(std::uint8_t code,
                                     std::span<const std::uint8_t> parameters = {});

}  // namespace tavo
