// A data log file, all in memory: the first byte of the input picks one rendering (the text
// report, the printed report or the CSV), the rest is the file, put through the checks of
// log_file_checks.h. One record is 11,892 bytes of two windows of samples: its report or its
// 360 CSV rows are the work of each input.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>

#include "log_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  if (size == 0) return 0;
  const auto rendering = static_cast<Rendering>(data[0] % kRenderingCount);
  const std::span bytes(data + 1, size - 1);
  std::ostream quiet(nullptr);
  ConsoleDialogs dialogs(quiet);
  RoundTrip<DataLogRecord>(bytes, rendering,
                           [](const auto& r, ReportTarget t, ReportSink& s) { DescribeDataLogReport(r, t, s); });
  ReadAsLogFile<DataLogRecord>(bytes, dialogs);
  SplitAndWriteCsv(LogKind::Data, bytes, rendering);
  return 0;
}
