// Opening the log views: median time to open data sheet 1 for a log (count, load and both
// grids), to move the open sheets to another log, and to open every other view.
// Target: under 50 ms each. Run: ./build-release/bin/bench_views

#include <QApplication>
#include <QComboBox>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "core/logs/samples/sample_logs.h"
#include "core/shell/console_dialogs.h"
#include "core/shell/safe_path.h"
#include "ui/app_context.h"
#include "ui/views/cumulative_view.h"
#include "ui/views/data_sheets.h"
#include "ui/views/log_display.h"
#include "ui/views/setup_sheets.h"

namespace {

using namespace tavo;
using Clock = std::chrono::steady_clock;

// Each measure takes this many runs, so Median reads the 13th of the 25 sorted times.
constexpr int kRuns = 25;

// Every top-level window is closed with delete-on-close set, and the deferred deletes are flushed
// at once, so the next run starts with no windows left over from the one before.
void CloseAll() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Median milliseconds of `step`, shown and laid out; `reset` runs untimed after each.
double Median(const std::function<void()>& step, const std::function<void()>& reset = CloseAll) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    step();
    // Pending events are handled inside the timed span, so showing and laying out the views counts
    // toward each time.
    QCoreApplication::processEvents();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    // The reset runs after the time is taken, so closing the windows never counts.
    reset();
  }
  std::sort(ms.begin(), ms.end());
  // With an even count this would take the upper of the two middle times.
  return ms[ms.size() / 2];
}

void Report(const char* what, double ms) {
  std::cout << "  " << what << ": " << ms << " ms" << (ms < 50 ? "" : "  (over the 50 ms target)") << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  // With neither a display nor a chosen platform, Qt uses the offscreen platform, so the bench
  // runs headless.
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);

  const auto root = std::filesystem::temp_directory_path() / "tavo-bench-views";
  // Removes what an earlier run left, so the sample logs below are written fresh.
  std::filesystem::remove_all(root);
  ConsoleDialogs dialogs(std::cerr);
  AppContext context;
  context.dialogs = &dialogs;
  context.state.setProgramDirectory(root);
  context.state.AircraftDir = root / "AIR_CATA" / "N900MD";
  WriteSampleLogsToAircraft(GenerateSampleLogs(1), context.state.AircraftDir);
  const auto choose = [&](std::string_view relative) {
    // The resolved file becomes Chooser, split into its directory and its file name.
    const auto file = *ResolveInside(context.state.AircraftDir, relative);
    context.state.Chooser = {file.parent_path(), file.filename().string()};
  };

  std::cout << "bench_views: median of " << kRuns << " runs\n";
  choose("Husk/Data/data.dn");
  Report("data sheet 1 opened for log 1 (count, load, both grids)", Median([&] { ui::DisplayDataLogFile(context); }));

  // Opened once without timing, so the next two measures move an open sheet; their reset does
  // nothing, so the sheet stays open between runs.
  ui::DisplayDataLogFile(context);
  int next = 1;
  Report("data sheet 1 moved to another log", Median([&] {
           ui::DataSheets::current()->sheet(1)->selector()->setCurrentIndex(next);
           // Cycles the index 1, 2, 3, 4, 0, so each run selects a different log from the run
           // before.
           next = (next + 1) % 5;
         }, [] {}));
  // Sheets 2 and 3 are requested so that all three are open for the next measure.
  for (int k = 2; k <= 3; ++k) ui::DataSheets::current()->sheet(k);
  Report("all three data sheets moved to another log", Median([&] {
           ui::DataSheets::current()->sheet(2)->selector()->setCurrentIndex(next);
           next = (next + 1) % 5;
         }, [] {}));
  // The data sheets are closed before the other views are timed.
  CloseAll();

  choose("HUSK/XCD/xcd.dn");
  Report("exceedance view", Median([&] { ui::DisplayExceedanceLogFile(context); }));
  choose("HUSK/TREND/trend.dn");
  Report("trend view", Median([&] { ui::DisplayTrendLogFile(context); }));
  choose("HUSK/FAULT/fault.dn");
  Report("fault view", Median([&] { ui::DisplayFaultLogFile(context); }));
  choose("HUSK/CUM/cum.dn");
  Report("cumulative view, left engine", Median([&] { ui::DisplayCumulativeLogFile(context); }));
  // Each of these runs is reset by CloseAll, so the right-engine view opens from nothing rather
  // than beside the left one.
  Report("cumulative view, right engine", Median([&] { ui::CumulativeView::open(context, 1); }));
  choose("HUSK/SETUP/setup.dn");
  Report("setup sheet 1", Median([&] { ui::DisplaySetupLogFile(context); }));
  Report("setup sheet 2", Median([&] { ui::SetupSheet::open(context, 2); }));
  Report("setup sheet 3", Median([&] { ui::SetupSheet::open(context, 3); }));

  // Removes the temporary program directory and its sample logs.
  std::filesystem::remove_all(root);
  return 0;
}
