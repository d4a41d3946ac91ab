#pragma once
// A unit endpoint that answers each frame the ground sends with the next reply of a
// script (an empty reply is silence), and records what the ground sent and when.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "core/link/frame.h"
#include "core/link/unit_endpoint.h"
#include "core/link/waiter.h"

namespace tavo::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes UnitFrame(std::uint8_t code, Bytes params = {}) {
  return EncodeFrame(kUnitSender, code, params);
}
inline Bytes GroundFrame(std::uint8_t code, Bytes params = {}) {
  return BuildFrame(code, params);
}

class ScriptedUnit : public UnitEndpoint {
 public:
  explicit ScriptedUnit(const Waiter& clock) : clock_(clock) {}

  void script(std::initializer_list<Bytes> replies) {
    replies_.insert(replies_.end(), replies.begin(), replies.end());
  }

  void receive(std::span<const std::uint8_t> fromGround) override {
    received.emplace_back(fromGround.begin(), fromGround.end());
    if (onReceive) onReceive(received.back());
    receivedAt.push_back(clock_.nowMilliseconds());
    if (replies_.empty()) return;
    outbox_.insert(outbox_.end(), replies_.front().begin(), replies_.front().end());
    replies_.pop_front();
  }

  std::vector<std::uint8_t> transmit() override {
    Bytes out;
    out.swap(outbox_);
    return out;
  }

  std::vector<Bytes> received;            // each frame the ground wrote
  std::vector<std::int64_t> receivedAt;   // clock time of each
  std::function<void(const Bytes&)> onReceive;  // called with each frame as it arrives

 private:
  const Waiter& clock_;
  std::deque<Bytes> replies_;
  Bytes outbox_;
};

}  // namespace tavo::test
