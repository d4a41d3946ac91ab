// The all-logs text run of a fully loaded aircraft (5 data logs, 100 exceedance, 100 fault,
// 100 trend, cumulative, setup) against a plain write of the same number of bytes.

#include <cstdio>
#include <random>

#include "bench_timing.h"
#include "core/logs/flight/all_log_texts.h"
#include "core/logs/samples/sample_logs.h"
#include "core/shell/dialogs.h"

namespace {

class SilentDialogs : public tavo::Dialogs {
 public:
  tavo::DialogAnswer message(std::string_view text, tavo::DialogButtons, tavo::DialogIcon, std::string_view) override {
    std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
    return tavo::DialogAnswer::Ok;
  }
  void setBusy(bool) override {}
};

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("tavo-bench-text-" + std::to_string(std::random_device{}()));
  const fs::path aircraft = root / "N900", out = root / "out";
  fs::create_directories(out);
  if (!tavo::WriteSampleLogsToAircraft(tavo::GenerateSampleLogs(1, {5, 100, 100, 100}), aircraft)) return 1;

  tavo::ProgramState state;
  SilentDialogs dialogs;
  tavo::DataLogRecord data;
  tavo::ExceedanceRecord xcd;
  tavo::FaultRecord fault;
  tavo::TrendRecord trend;
  tavo::CumulativeRecord cumulative;
  tavo::SetupRecord setup;
  const auto result = tavo::bench::CompareWithPlainWrite(
      31, [&] { tavo::WriteAllLogTexts(state, dialogs, aircraft, out, {data, xcd, fault, trend, cumulative, setup}); },
      [&] { return tavo::bench::DirectoryBytes(out); }, root / "plain.txt");
  tavo::bench::PrintComparison("all-logs text run, six files", tavo::bench::DirectoryBytes(out), result);
  fs::remove_all(root);
  return 0;
}
