// The charts and the fleet overview: median time to open and draw the trend chart of 20,000
// trend logs (two engines, two margins) and to redraw it after one zoom step, and to open the
// fleet overview of 50 aircraft, from their files and from the 1.1-million-record history
// store (fleet_history.h; made at the first run, which takes a while).
// Then the PDF save of that 20,000-log trend chart: median time and the file's size.
// Targets: trend chart under 100 ms, zoom step under 30 ms, fleet overview under 200 ms,
// PDF save under 1000 ms and 1 MB.
// Run: QT_QPA_PLATFORM=offscreen ./build-release/bin/bench_charts [STORE_FILE]

#include <QApplication>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "fleet_history.h"
#include "core/files/safe_file.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/shell/console_dialogs.h"
#include "ui/app_context.h"
#include "ui/charts/trend_chart.h"
#include "ui/fleet/fleet_overview_form.h"

namespace {

using namespace tavo;
using bench::Median;

// Wall and processor time of one run: on a shared machine the processor time shows what the
// run itself costs.
struct Timing {
  std::vector<double> wall, cpu;
};

template <class Run>
void Measure(Timing& timing, Run run) {
  const std::clock_t cpuStart = std::clock();
  timing.wall.push_back(bench::Milliseconds(run));
  timing.cpu.push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
}

void Print(const char* what, const Timing& timing, int target) {
  std::printf("%-52s median wall %8.2f ms, processor %8.2f ms (target < %d)\n", what, Median(timing.wall),
              Median(timing.cpu), target);
  std::fflush(stdout);
}

constexpr int kRuns = 15;

// `count` trend logs alternating between the engines, one every 6 hours from Jan 1 2000.
std::vector<TrendRecord> TrendLogs(int count, int seed) {
  std::vector<TrendRecord> logs;
  logs.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    TrendRecord r;
    const int day = k / 4;
    const int year = day / 360, month = (day / 30) % 12, dayOfMonth = day % 30;
    r.time = {static_cast<std::uint8_t>(year), static_cast<std::uint8_t>(1 + month),
              static_cast<std::uint8_t>(1 + (month == 1 ? dayOfMonth % 28 : dayOfMonth)),
              static_cast<std::uint8_t>((k % 4) * 6), 0, 0};
    r.engineSide = static_cast<std::int16_t>(k % 2);
    r.engineSerial = "PCE-DA0101  ";
    r.engineTso = k * 50;
    r.ngMargin = 3.0f - 0.0002f * k + 0.3f * static_cast<float>(((k + seed) * 7919) % 100) / 100.0f;
    r.egtMargin = 40.0f - 0.002f * k + 3.0f * static_cast<float>(((k + seed) * 104729) % 100) / 100.0f;
    logs.push_back(r);
  }
  return logs;
}

void Write(const std::filesystem::path& file, const Bytes& bytes) {
  std::filesystem::create_directories(file.parent_path());
  if (!WriteFileAtomically(file, bytes)) std::fprintf(stderr, "cannot write %s\n", file.c_str());
}

// One aircraft with `trendPerFile` trend logs in each of trend.dn and trend.bak (all
// distinct), 100 exceedance and fault logs per file and full data log files.
void WriteAircraft(const std::filesystem::path& dir, int trendPerFile, int seed) {
  const auto trend = TrendLogs(2 * trendPerFile, seed);
  Write(dir / "HUSK/TREND/trend.bak", EncodeLogFile(std::vector(trend.begin(), trend.begin() + trendPerFile)));
  Write(dir / "HUSK/TREND/trend.dn", EncodeLogFile(std::vector(trend.begin() + trendPerFile, trend.end())));
  std::vector<ExceedanceRecord> xcd(100);
  for (std::size_t k = 0; k < xcd.size(); ++k) xcd[k].time = {24, 3, static_cast<std::uint8_t>(1 + k % 28), 0, 0, 0};
  Write(dir / "HUSK/XCD/xcd.dn", EncodeLogFile(xcd));
  for (auto& x : xcd) x.time.month = 2;
  Write(dir / "HUSK/XCD/xcd.bak", EncodeLogFile(xcd));
  Write(dir / "HUSK/FAULT/fault.dn", EncodeLogFile(std::vector<FaultRecord>(100)));
  Write(dir / "HUSK/DATA/data.dn", EncodeLogFile(std::vector<DataLogRecord>(5)));
}

void CloseAll() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ConsoleDialogs dialogs(std::cerr);
  const auto root = std::filesystem::temp_directory_path() / "tavo-bench-charts";
  std::filesystem::remove_all(root);

  AppContext context;
  context.dialogs = &dialogs;

  // Trend chart of 20,000 logs (10,000 per engine) from the aircraft's files, and (below)
  // of an aircraft's 20,000 trend logs in the history store.
  const auto trendChart = [&](const std::string& aircraft, const char* what) {
    Timing open, zoom;
    for (int i = 0; i < kRuns; ++i) {
      ui::TrendChart* chart = nullptr;
      Measure(open, [&] {
        chart = new ui::TrendChart(context, aircraft);
        chart->resize(1300, 700);
        chart->show();
        for (auto* plot : chart->plots()) plot->replot();
      });
      auto* first = chart->plots().front();
      Measure(zoom, [&] {
        first->xAxis->scaleRange(0.85, first->xAxis->range().center());  // one wheel step
        for (auto* plot : chart->plots()) plot->replot();
      });
      CloseAll();
    }
    Print((std::string(what) + ": open and draw").c_str(), open, 100);
    Print((std::string(what) + ": zoom step").c_str(), zoom, 30);
  };
  context.state.InstallDir = root;  // no history store there: the files
  context.state.AircraftDbRoot = root / "trend";
  WriteAircraft(context.state.AircraftDbRoot / "N900MD", 10000, 1);
  trendChart("N900MD", "trend chart, 20000 logs, files");

  // The same chart saved as PDF, as "Save as P&DF..." does.
  {
    auto* chart = new ui::TrendChart(context, "N900MD");
    chart->resize(1300, 700);
    chart->show();
    QCoreApplication::processEvents();
    const auto pdf = root / "trend.pdf";
    Timing save;
    for (int i = 0; i < 5; ++i) Measure(save, [&] { chart->savePdf(pdf); });
    Print("trend chart, 20000 logs: save as PDF", save, 1000);
    std::printf("%-52s %8ju bytes (target < 1048576)\n", "trend chart, 20000 logs: PDF size",
                static_cast<std::uintmax_t>(std::filesystem::file_size(pdf)));
    std::fflush(stdout);
    CloseAll();
  }

  // Fleet overview of 50 aircraft: read from their files (400 trend logs each, no store), then
  // from the log history store of about 1,100,000 records (1,000,000 trend logs), each
  // aircraft's latest download on disk beside it.
  const auto fleet = [&](const char* what) {
    Timing timing;
    for (int i = 0; i < kRuns; ++i) {
      Measure(timing, [&] {
        auto* form = new ui::FleetOverviewForm(context);
        form->show();
        QCoreApplication::processEvents();
      });
      CloseAll();
    }
    Print(what, timing, 200);
  };
  context.state.AircraftDbRoot = root / "fleet";
  for (int a = 0; a < bench::kAircraft; ++a) WriteAircraft(context.state.AircraftDbRoot / bench::AircraftNumber(a), 200, a);
  fleet("fleet overview, 50 aircraft, files: open");

  const std::filesystem::path store = argc > 1 ? std::filesystem::path(argv[1]) : bench::DefaultFleetHistoryPath();
  bench::EnsureFleetHistory(store);
  context.state.InstallDir = store.parent_path();
  fleet("fleet overview, 50 aircraft, history store: open");
  trendChart(bench::AircraftNumber(1), "trend chart, 20000 logs, history store");
  std::filesystem::remove_all(root);
  return 0;
}
