#pragma once
// The first `size` bytes of a record's buffer; a shorter buffer is a caller's error.

#include <cstdint>
#include <span>
#include <stdexcept>

namespace tavo {

inline std::span<const std::uint8_t> RecordBytes(std::span<const std::uint8_t> bytes, std::size_t size) {
  if (bytes.size() < size) throw std::length_error("log record buffer too short");
  return bytes.first(size);
}

}  // namespace tavo
