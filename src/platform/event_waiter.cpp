#include "platform/event_waiter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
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
  if (QCoreApplication::instance() == nullptr) {
    std::this_thread::sleep_until(target);
    return;
  }
  // Pending events run at once, and every event that arrives during the wait runs when it
  // arrives (the screen's timers, clicks, repaints), not at the end of a slice. A precise
  // timer wakes the loop at the end of each slice of at most 100 ms.
  QTimer wake;
  wake.setTimerType(Qt::PreciseTimer);
  wake.setSingleShot(true);
  QCoreApplication::processEvents();
  for (Clock::time_point now = Clock::now(); now < target; now = Clock::now()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(target - now);
    wake.start(std::min(left, kSlice));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

std::int64_t EventWaiter::nowMilliseconds() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               origin_)
      .count();
}

}  // namespace tavo
