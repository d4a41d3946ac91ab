/*
 * Reads and writes the logs' fixed layouts as little-endian fields packed back to back. ByteReader
 * walks a borrowed span with a cursor, and ByteWriter appends to a caller's vector. Both build
 * every integer byte by byte, lowest byte first.
 */
#pragma once
// Little-endian field readers and writers for the fixed binary layouts of the logs, the
// upload files and the user file: fields back to back, no gaps, 8-bit text of fixed width.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

using Bytes = std::vector<std::uint8_t>;

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  void skip(std::size_t n) { pos_ += n; }

  std::uint8_t u8() { return bytes_[pos_++]; }
  // Signed values go through the unsigned pattern: bytes FE FF give 0xFFFE, which is -2.
  std::int16_t i16() { return static_cast<std::int16_t>(unsignedLe(2)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(unsignedLe(2)); }
  std::int32_t i32() { return static_cast<std::int32_t>(unsignedLe(4)); }
  float f32() { return std::bit_cast<float>(static_cast<std::uint32_t>(unsignedLe(4))); }
  double f64() { return std::bit_cast<double>(unsignedLe(8)); }
  // Copies exactly `width` bytes as they stand, keeping blanks and zero bytes.
  std::string text(std::size_t width) {
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), width);
    pos_ += width;
    return s;
  }

 private:
  std::uint64_t unsignedLe(int width) {
    std::uint64_t v = 0;
    // Bytes 34 12 give 0x1234.
    for (int i = 0; i < width; ++i) v |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += width;
    return v;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

class ByteWriter {
 public:
  // The vector is held by reference and must outlive the writer.
  explicit ByteWriter(Bytes& out) : out_(out) {}

  void u8(std::uint8_t v) { out_.push_back(v); }
  void i16(std::int16_t v) { unsignedLe(static_cast<std::uint16_t>(v), 2); }
  void u16(std::uint16_t v) { unsignedLe(v, 2); }
  void i32(std::int32_t v) { unsignedLe(static_cast<std::uint32_t>(v), 4); }
  void f32(float v) { unsignedLe(std::bit_cast<std::uint32_t>(v), 4); }
  void f64(double v) { unsignedLe(std::bit_cast<std::uint64_t>(v), 8); }
  // Writes exactly `width` bytes: the text left-aligned, blank-padded or cut.
  void text(std::string_view s, std::size_t width) {
    // "AB" at width 4 gives A, B, blank, blank; "ABCDE" at width 3 gives ABC.
    for (std::size_t i = 0; i < width; ++i) out_.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : ' ');
  }
  void zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }

 private:
  void unsignedLe(std::uint64_t v, int width) {
    // Lowest byte first: 0x1234 at width 2 appends 34, then 12.
    for (int i = 0; i < width; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }

  Bytes& out_;
};

}  // namespace tavo
