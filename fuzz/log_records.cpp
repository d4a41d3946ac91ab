// Log files of the small types from the unit or the aircraft database, all in memory. The
// first byte of the input picks the log type (exceedance, fault, trend, cumulative, setup) and
// one rendering (the text report, the printed report or the CSV), the rest is the file, put
// through the checks of log_file_checks.h. Data logs, 11,892 bytes each, have their own target
// (data_log) so that they do not slow these down.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>

#include "core/logs/cumulative/cumulative_report.h"
#include "core/logs/setup/setup_report.h"
#include "core/tools/hectm_standard_file.h"
#include "log_file_checks.h"

namespace tavo::fuzz {
namespace {

constexpr std::array kKinds = {LogKind::Exceedance, LogKind::Fault, LogKind::Trend, LogKind::Cumulative,
                               LogKind::Setup};

void TakeFile(LogKind kind, Rendering rendering, std::span<const std::uint8_t> bytes) {
  std::ostream quiet(nullptr);
  ConsoleDialogs dialogs(quiet);
  switch (kind) {
    case LogKind::Exceedance:
      RoundTrip<ExceedanceRecord>(
          bytes, rendering, [](const auto& r, ReportTarget t, ReportSink& s) { DescribeExceedanceReport(r, 1, t, s); });
      ReadAsLogFile<ExceedanceRecord>(bytes, dialogs);
      break;
    case LogKind::Fault:
      RoundTrip<FaultRecord>(bytes, rendering,
                             [](const auto& r, ReportTarget t, ReportSink& s) { DescribeFaultReport(r, 1, t, s); });
      ReadAsLogFile<FaultRecord>(bytes, dialogs);
      break;
    case LogKind::Trend:
      RoundTrip<TrendRecord>(bytes, rendering, [](const auto& r, ReportTarget t, ReportSink& s) {
        DescribeTrendReport(r, 1, t, s);
        Require(HectmStandardRecord(r).size() == kHectmRecordSize, "HECTM record of the wrong size");
      });
      ReadAsLogFile<TrendRecord>(bytes, dialogs);
      break;
    case LogKind::Cumulative:
      RoundTrip<CumulativeRecord>(
          bytes, rendering, [](const auto& r, ReportTarget t, ReportSink& s) { DescribeCumulativeReport(r, t, s); });
      break;
    case LogKind::Setup:
      RoundTrip<SetupRecord>(bytes, rendering,
                             [](const auto& r, ReportTarget t, ReportSink& s) { DescribeSetupReport(r, t, s); });
      break;
    case LogKind::Data:
      return;  // the data_log target's
  }
  SplitAndWriteCsv(kind, bytes, rendering);
}

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo::fuzz;
  if (size == 0) return 0;
  TakeFile(kKinds[data[0] % kKinds.size()], static_cast<Rendering>(data[0] / kKinds.size() % kRenderingCount),
           std::span(data + 1, size - 1));
  return 0;
}
