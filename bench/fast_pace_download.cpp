// A full download of a fully loaded unit (5 data logs, 100 of each other flight log type, the
// cumulative and setup logs) over a real pseudo-terminal in fast pace, tavo-sim behaving like a
// unit on a 9600-baud line. Prints the wall time next to the time the same bytes need on the
// line at 9600 baud 8N1; the target is at most 1.15 times that.

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "bench_line.h"
#include "counting_port.h"
#include "core/link/download_session.h"
#include "platform/event_waiter.h"
#include "platform/qt_serial_port.h"
#include "printing_dialogs.h"

namespace {

constexpr double kTarget = 1.15;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  tavo::bench::BenchLine line({"--line-timing", "--counts", "5,100,100,100"});
  const auto& sim = line.sim;
  tavo::QtSerialPort device(sim.device());
  tavo::bench::CountingPort port(device);
  if (!line.open(port)) return 1;
  tavo::LinkState link;
  tavo::EventWaiter waiter;
  tavo::bench::PrintingDialogs dialogs;
  tavo::LinkSession session(link, port, waiter, dialogs, line.program);
  session.setPace(tavo::LinkPace::Fast);

  const auto start = std::chrono::steady_clock::now();
  const auto outcome = tavo::DownloadLogs(session, tavo::kAllLogs);
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const double ratio = wallSeconds / port.lineSeconds();
  std::printf("full download in fast pace over %s: result %d%s\n", sim.device().c_str(), outcome.result,
              session.pace() == tavo::LinkPace::Fast ? "" : " (fell back to the fixed pace)");
  std::printf("  bytes on the line          %zu (both directions)\n", port.bytes());
  std::printf("  9600-baud 8N1 line time    %.1f s\n", port.lineSeconds());
  std::printf("  wall time                  %.1f s\n", wallSeconds);
  std::printf("  ratio                      %.3f (target at most %.2f)\n", ratio, kTarget);
  const bool withinTarget = outcome.result == 0 && ratio <= kTarget;
  std::printf("  %s\n", withinTarget ? "within the target" : "OUTSIDE the target");
  return withinTarget ? 0 : 1;
}
