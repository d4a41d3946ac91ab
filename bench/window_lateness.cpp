// How long the window stops answering while a download runs in it: the download screen fetches
// all logs from tavo-sim (on a 9600-baud line) over a real pseudo-terminal, while a precise 10 ms
// timer measures how late each of its ticks comes. The target: no tick later than 50 ms.
// Usage: bench_window_lateness [fixed|fast]   (default fixed)

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../tests/integration/sim_process.h"
#include "../tests/support/temp_dir.h"
#include "core/shell/aircraft_selection.h"
#include "core/shell/startup.h"
#include "platform/qt_serial_port.h"
#include "ui/app_context.h"
#include "ui/link/frm_download.h"
#include "printing_dialogs.h"

namespace {

namespace fs = std::filesystem;

// Interval of the probe timer; a tick's lateness is its gap from the previous tick minus this.
constexpr int kTickMs = 10;
// A download passes only when its single worst tick is under this many milliseconds late.
constexpr double kTargetMs = 50;

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is built, so the window and its dialogs need no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool fast = argc > 1 && std::string(argv[1]) == "fast";
  // The simulator is run from the directory holding this executable, found through the Linux /proc
  // link.
  const fs::path binDir = fs::read_symlink("/proc/self/exe").parent_path();
  tavo::test::SimProcess sim(binDir / "tavo-sim", {"--line-timing", "--counts", "1,3,3,5", "--aircraft-number", "BENCH"});

  tavo::test::TempDir home;
  tavo::QtSerialPort port(sim.device());
  tavo::bench::PrintingDialogs dialogs;
  tavo::AppContext context;
  context.dialogs = &dialogs;
  context.port = &port;
  context.linkPace = fast ? tavo::LinkPace::Fast : tavo::LinkPace::Fixed;
  tavo::PrepareProgramDirectory(context.state, home.path());
  tavo::SelectAircraft(context.state, "BENCH");
  // On failure the program returns before the event loop starts, so no download is attempted.
  if (port.open() != tavo::PortOpenResult::Opened) {
    std::fprintf(stderr, "cannot open %s\n", sim.device().c_str());
    return 1;
  }

  QElapsedTimer clock;
  // -1 marks that no tick has come yet, so the first tick only records its time.
  qint64 last = -1;
  double latest = 0;
  long ticks = 0;
  std::vector<double> lateness;                      // ms, every tick
  std::vector<std::pair<double, double>> lateTicks;  // (seconds into the download, ms late) over 20 ms
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(kTickMs);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (last >= 0) {
      // Example: ticks 10 ms apart give 0; a gap of 62 ms gives 52 ms, which alone puts the run
      // outside the target.
      const double late = (now - last) / 1e6 - kTickMs;
      latest = std::max(latest, late);
      lateness.push_back(late);
      // Seconds are counted from clock.start(), which comes just before the download begins.
      if (late > 20) lateTicks.emplace_back(now / 1e9, late);
    }
    last = now;
    ++ticks;
  });

  tavo::FrmDownload* form = tavo::FrmDownload::open(context);
  form->findChild<QPushButton*>("Command1")->click();  // "&All Logs"
  // Deferred until app.exec() runs the event loop; the probe's ticks can only be delivered while
  // the download lets that loop process events.
  QTimer::singleShot(0, [&] {
    clock.start();
    probe.start();
    form->findChild<QPushButton*>("CmdDownload")->click();  // runs the whole download
    probe.stop();
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("download in the window (%s pace) over %s\n", fast ? "fast" : "fixed", sim.device().c_str());
    std::printf("  duration               %.1f s, %ld ticks of %d ms\n", seconds, ticks, kTickMs);
    std::printf("  longest lateness       %.1f ms (target under %.0f ms)\n", latest, kTargetMs);
    std::sort(lateness.begin(), lateness.end());
    const auto percentile = [&](double p) {
      // Nearest rank on the sorted list, index truncated: with 1000 samples p99 reads index 989
      // (0.99 × 999 = 989.01); an empty list gives 0.
      return lateness.empty() ? 0.0 : lateness[static_cast<std::size_t>(p * static_cast<double>(lateness.size() - 1))];
    };
    std::printf("  lateness p99 / p99.9   %.1f / %.1f ms\n", percentile(0.99), percentile(0.999));
    std::printf("  ticks over 20 ms late  %zu (a loaded machine stalls whole processes too: compare with an idle\n"
                "                         timer loop before reading a spike as the program's)\n",
                lateTicks.size());
    for (const auto& [at, late] : lateTicks) std::printf("    at %6.2f s: %.1f ms\n", at, late);
    std::printf("  %s\n", latest < kTargetMs ? "within the target" : "OUTSIDE the target");
    // The exit code, 0 within the target and 1 outside it, becomes app.exec()'s return value once
    // control goes back to the loop.
    QCoreApplication::exit(latest < kTargetMs ? 0 : 1);
  });
  return app.exec();
}
