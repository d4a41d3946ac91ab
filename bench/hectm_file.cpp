// The HECTM standard file of 100 trend logs against a plain write of the same bytes.

#include <iostream>
#include <random>

#include "bench_timing.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "core/shell/console_dialogs.h"
#include "core/tools/hectm_standard_file.h"

int main() {
  namespace fs = std::filesystem;
  // The random suffix gives each run its own temporary directory, so two benches running at once
  // never share files.
  const fs::path root = fs::temp_directory_path() / ("tavo-bench-hectm-" + std::to_string(std::random_device{}()));
  fs::create_directories(root);
  // Seed 1 and the counts {0, 0, 0, 100} give the same 100 trend logs and no other kind on every
  // run.
  const auto logs = tavo::GenerateSampleLogs(1, {0, 0, 0, 100});
  // If the input trend file cannot be written, the bench exits with status 1 before any timing.
  if (!tavo::WriteWholeFile(root / "trend.dn", tavo::EncodeLogFile(logs.trend))) return 1;

  tavo::ProgramState state;
  tavo::ConsoleDialogs dialogs(std::cerr);  // messages, if any, on stderr
  tavo::TrendRecord current;
  // Runs the HECTM write 101 times; the size of hectm.std is the byte count the plain write under
  // root/plain is measured against.
  const auto result = tavo::bench::CompareWithPlainWrite(
      101, [&] { tavo::WriteHectmStandardFile(state, dialogs, current, root / "trend.dn", root / "hectm.std"); },
      [&] { return std::vector{fs::file_size(root / "hectm.std")}; }, root / "plain");
  tavo::bench::PrintComparison("HECTM standard file of 100 trend logs", result);
  fs::remove_all(root);
  return 0;
}
