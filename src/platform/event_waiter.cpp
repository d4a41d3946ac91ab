#include "platform/event_waiter.h"

#include <QCoreApplication>
#include <algorithm>
#include <thread>

namespace tavo {

namespace {
constexpr std::chrono::milliseconds kSlice{100};
}

EventWaiter::EventWaiter() : origin_(std::chrono::steady_clock::now()) {}

void EventWaiter::waitMilliseconds(std::int32_t ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point target = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  for (;;) {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
    const Clock::time_point now = Clock::now();
    if (now >= target) return;
    std::this_thread::sleep_until(std::min(now + kSlice, target));
    if (Clock::now() >= target) return;
  }
}

std::int64_t EventWaiter::nowMilliseconds() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               origin_)
      .count();
}

}  // namespace tavo
