#pragma once
// Waiting while the user interface keeps running. The GUI waits in slices that let
// pending events run; tests use a virtual clock so that long exchanges run instantly.

#include <cstdint>

namespace tavo {

class Waiter {
 public:
  virtual ~Waiter() = default;
  // Waits `ms` milliseconds.
  virtual void waitMilliseconds(std::int32_t ms) = 0;
  // Milliseconds on this waiter's clock (monotonic; the origin is the waiter's own).
  virtual std::int64_t nowMilliseconds() const = 0;
};

}  // namespace tavo
