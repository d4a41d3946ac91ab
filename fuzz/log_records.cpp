// Log files from the unit or the aircraft database, all in memory. The first byte of the input
// picks the log type (data, exceedance, fault, trend, cumulative, setup) and one rendering
// (the text report, the printed report or the CSV), the rest is the file. Its start is decoded
// as a record of that type and must encode back to the same bytes; the file is split into
// records as the history import does; a flight log file is read as the views, the text runs
// and the HECTM file read one (count, then the records it addresses); and the chosen rendering
// is made. One rendering per input: a data log is 11,892 bytes whose two reports and 360 CSV
// rows would otherwise take most of every run, and each rendering depends on the record alone.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "core/export/log_csv.h"
#include "core/history/log_file_records.h"
#include "core/logs/common/text_report_sink.h"
#include "core/logs/cumulative/cumulative_report.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/setup/setup_report.h"
#include "core/shell/console_dialogs.h"
#include "core/tools/hectm_standard_file.h"
#include "fuzz_sandbox.h"

namespace tavo::fuzz {
namespace {

enum class Rendering { TextReport, PrintedReport, Csv };
constexpr int kRenderingCount = 3;

// Decodes the start of the file and describes it as the chosen report.
template <class Record, class Describe>
void RoundTrip(std::span<const std::uint8_t> bytes, Rendering rendering, Describe describe) {
  if (bytes.size() < Record::kSize) return;
  const Record record = Record::decode(bytes);
  const Bytes encoded = record.encode();
  Require(std::ranges::equal(encoded, bytes.first(Record::kSize)), "record does not encode back to its bytes");
  if (rendering == Rendering::Csv) return;
  TextReportSink sink;
  describe(record, rendering == Rendering::TextReport ? ReportTarget::TextFile : ReportTarget::Printer, sink);
}

// Records written as CSV per input: a record's rows depend on it alone (and its number), so
// two show every path while a file of a hundred logs would spend the run on repeats.
constexpr std::size_t kMostCsvRecords = 2;

// Splits the file as one of `kind` (the records lie inside the file) and, when chosen, writes
// the CSV of its first records.
void SplitAndWriteCsv(LogKind kind, std::span<const std::uint8_t> bytes, Rendering rendering) {
  const Bytes file(bytes.begin(), bytes.end());
  const LogKindInfo& info = InfoOf(kind);
  LogFileRecords records;
  if (!SplitLogFile(kind, file, records, "input")) return;
  Require(records.records.size() * info.recordSize + (info.counted ? 2 : 0) <= file.size(),
          "records split past the end of the file");
  if (rendering == Rendering::Csv)
    LogCsv(kind, std::span(records.records).first(std::min(records.records.size(), kMostCsvRecords)));
}

// Reads logs 0.. of the input as a flight log file of `Record` the way the views, text runs
// and HECTM file read a file from disk (its count, then the image the count addresses): a
// few logs, the one after the last and the last. Reading a log decodes it as RoundTrip does.
template <class Record>
void ReadAsLogFile(std::span<const std::uint8_t> bytes, Dialogs& dialogs) {
  if (bytes.size() < kLogCountSize) return;
  const std::int16_t count = ByteReader(bytes).i16();
  const LogFileImage image = LogFileImageOf("input", bytes, Record::kSize, count);
  Require(image.bytes.size() <= bytes.size(), "the image holds more than the file");
  std::vector<int> numbers{count};
  for (int n = 0; n <= std::min<int>(count, 4) + 1; ++n) numbers.push_back(n);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (const int n : numbers) {
    Record current;
    const LoadResult read = ReadLogRecord(image, n, current);
    Require(read.ok == (n >= 1 && image.bytes.size() >= LogRecordOffset(n, Record::kSize) + Record::kSize),
            "a log was read that the image does not hold, or one it holds was refused");
    if constexpr (std::is_same_v<Record, ExceedanceRecord>)
      if (read) ShowUnknownExceedanceType(dialogs, current);
  }
}

void TakeFile(LogKind kind, Rendering rendering, std::span<const std::uint8_t> bytes) {
  std::ostream quiet(nullptr);
  ConsoleDialogs dialogs(quiet);
  switch (kind) {
    case LogKind::Data:
      RoundTrip<DataLogRecord>(bytes, rendering,
                               [](const auto& r, ReportTarget t, ReportSink& s) { DescribeDataLogReport(r, t, s); });
      ReadAsLogFile<DataLogRecord>(bytes, dialogs);
      break;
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
  }
  SplitAndWriteCsv(kind, bytes, rendering);
}

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  if (size == 0) return 0;
  TakeFile(static_cast<LogKind>(data[0] % kLogKindCount),
           static_cast<Rendering>(data[0] / kLogKindCount % kRenderingCount), std::span(data + 1, size - 1));
  return 0;
}
