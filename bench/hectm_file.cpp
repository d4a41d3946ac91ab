// The HECTM standard file of 100 trend logs against a plain write of the same bytes.

#include <cstdio>
#include <random>

#include "bench_timing.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "core/tools/hectm_standard_file.h"

namespace {

class SilentDialogs : public tavo::Dialogs {
 public:
  tavo::DialogAnswer message(std::string_view, tavo::DialogButtons, tavo::DialogIcon, std::string_view) override {
    return tavo::DialogAnswer::Ok;
  }
  void setBusy(bool) override {}
};

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("tavo-bench-hectm-" + std::to_string(std::random_device{}()));
  fs::create_directories(root);
  const auto logs = tavo::GenerateSampleLogs(1, {0, 0, 0, 100});
  if (!tavo::WriteWholeFile(root / "trend.dn", tavo::EncodeLogFile(logs.trend))) return 1;

  tavo::ProgramState state;
  SilentDialogs dialogs;
  tavo::TrendRecord current;
  const auto result = tavo::bench::CompareWithPlainWrite(
      101, [&] { tavo::WriteHectmStandardFile(state, dialogs, current, root / "trend.dn", root / "hectm.std"); },
      [&] { return fs::file_size(root / "hectm.std"); }, root / "plain.std");
  tavo::bench::PrintComparison("HECTM standard file of 100 trend logs", fs::file_size(root / "hectm.std"), result);
  fs::remove_all(root);
  return 0;
}
