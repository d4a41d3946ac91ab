// Wall time of a small download over a real pseudo-terminal, with tavo-sim pacing its bytes
// like a 9600-baud line, next to the link's fixed-pace schedule (one 542 ms receive wait per
// frame the unit sends). The link must add no delay of its own: within 2 % of the schedule.

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "bench_line.h"
#include "core/link/download_session.h"
#include "core/link/frame.h"
#include "platform/event_waiter.h"
#include "platform/qt_serial_port.h"
#include "printing_dialogs.h"

namespace {

constexpr int kTrendLogs = 2;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  tavo::bench::BenchLine line({"--line-timing", "--counts", "0,0,0," + std::to_string(kTrendLogs)});
  const auto& sim = line.sim;
  tavo::QtSerialPort port(sim.device());
  if (!line.open(port)) return 1;
  tavo::LinkState link;
  link.DoNotEraseFlag = 1;  // the count query, the logs and the end of session only
  tavo::EventWaiter waiter;
  tavo::bench::PrintingDialogs dialogs;
  tavo::LinkSession session(link, port, waiter, dialogs, line.program);

  const auto start = std::chrono::steady_clock::now();
  const auto outcome = tavo::DownloadLogs(session, tavo::logtype::kTrend);
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  // Unit frames: counts (0xA7, 0xA1, 0xA3), per log (0xA7, 0xA1, 0xA3), end of session (0xA7).
  const int unitFrames = 3 + 3 * kTrendLogs + 1;
  const double scheduleMs = unitFrames * tavo::ReceiveWaitMilliseconds(link.BaudRate);
  const double overPercent = (wallMs - scheduleMs) / scheduleMs * 100.0;
  std::printf("download over %s: result %d\n", sim.device().c_str(), outcome.result);
  std::printf("  unit frames        %d\n", unitFrames);
  std::printf("  fixed-pace schedule %.0f ms\n", scheduleMs);
  std::printf("  wall time           %.1f ms (%+.2f %%)\n", wallMs, overPercent);
  const bool withinTarget = outcome.result == 0 && overPercent >= 0 && overPercent <= 2.0;
  std::printf("  %s\n", withinTarget ? "within 2 % of the schedule" : "OUTSIDE the 2 % target");
  return withinTarget ? 0 : 1;
}
