#pragma once
// A unit that says what a fuzz input holds: chunks, each a size (one byte 1..255, or 0 and a
// byte giving the size less 256, so 0 4 is a full-length frame of 260) and that many bytes. It
// answers each frame the ground sends with the next chunk and falls silent when the input runs
// out.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/link/unit_endpoint.h"

namespace tavo::fuzz {

class InputUnit : public UnitEndpoint {
 public:
  explicit InputUnit(std::span<const std::uint8_t> chunks) : rest_(chunks) {}

  void receive(std::span<const std::uint8_t>) override {
    if (rest_.empty()) return;
    std::size_t size = rest_[0];
    std::size_t header = 1;
    if (size == 0 && rest_.size() > 1) {
      size = 256 + rest_[1];
      header = 2;
    }
    const auto chunk = rest_.subspan(header, std::min(size, rest_.size() - header));
    outbox_.insert(outbox_.end(), chunk.begin(), chunk.end());
    rest_ = rest_.subspan(header + chunk.size());
  }

  std::vector<std::uint8_t> transmit() override {
    std::vector<std::uint8_t> out;
    out.swap(outbox_);
    return out;
  }

 private:
  std::span<const std::uint8_t> rest_;
  std::vector<std::uint8_t> outbox_;
};

}  // namespace tavo::fuzz
