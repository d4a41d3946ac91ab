#include "platform/event_waiter.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>

namespace tavo {
namespace {

TEST(EventWaiter, WaitsAtLeastTheTimeAskedAndRunsPendingEvents) {
  EventWaiter waiter;
  int timerRuns = 0;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++timerRuns; });
  timer.start();

  for (const int ms : {0, 37, 542, 1000}) {
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t clockStart = waiter.nowMilliseconds();
    waiter.waitMilliseconds(ms);
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count() / 1000.0;
    EXPECT_GE(elapsed, ms) << ms;  // how close it keeps to the time asked is bench_pty_download's to measure
    EXPECT_GE(waiter.nowMilliseconds() - clockStart, ms) << ms;
  }
  // Events ran during the waits: the 20 ms timer fired between slices.
  EXPECT_GT(timerRuns, 5);
}

}  // namespace
}  // namespace tavo
