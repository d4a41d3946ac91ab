#pragma once
// A waiter whose time advances instantly: every wait adds to the clock and returns at
// once, so long exchanges run in tests and benchmarks without real waiting.

#include <cstdint>

#include "core/link/waiter.h"

namespace tavo {

class VirtualClock : public Waiter {
 public:
  void waitMilliseconds(std::int32_t ms) override {
    if (ms > 0) now_ += ms;
  }
  std::int64_t nowMilliseconds() const override { return now_; }

 private:
  std::int64_t now_ = 0;
};

}  // namespace tavo
