#pragma once
// Waiting while the user interface keeps running: Qt events run as they arrive during the
// wait, so the screen answers at once; a precise timer ends each slice of at most 100 ms.
// Timed on the steady clock, so a wait ends on time however long the events took.

#include <chrono>

#include "core/link/waiter.h"

namespace tavo {

class EventWaiter : public Waiter {
 public:
  EventWaiter();
  void waitMilliseconds(std::int32_t ms) override;
  std::int64_t nowMilliseconds() const override;

 private:
  std::chrono::steady_clock::time_point origin_;
};

}  // namespace tavo
