// The all-logs text run of a fully loaded aircraft (5 data logs, 100 exceedance, 100 fault,
// 100 trend, cumulative, setup) against a plain write of the same number of bytes.

#include <iostream>
#include <random>

#include "bench_timing.h"
#include "core/logs/current_logs.h"
#include "core/logs/flight/all_log_texts.h"
#include "core/logs/samples/sample_logs.h"
#include "core/shell/console_dialogs.h"

int main() {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("tavo-bench-text-" + std::to_string(std::random_device{}()));
  const fs::path aircraft = root / "N900", out = root / "out";
  fs::create_directories(out);
  if (!tavo::WriteSampleLogsToAircraft(tavo::GenerateSampleLogs(1, {5, 100, 100, 100}), aircraft)) return 1;

  tavo::ProgramState state;
  tavo::ConsoleDialogs dialogs(std::cerr);  // messages, if any, on stderr
  tavo::CurrentLogs logs;
  const auto result = tavo::bench::CompareWithPlainWrite(
      31, [&] { tavo::WriteAllLogTexts(state, dialogs, aircraft, out, {logs.data, logs.exceedance, logs.fault, logs.trend, logs.cumulative, logs.setup}); },
      [&] { return tavo::bench::FileSizes(out); }, root / "plain");
  tavo::bench::PrintComparison("all-logs text run, six files", result);
  fs::remove_all(root);
  return 0;
}
