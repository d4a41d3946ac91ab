#pragma once
// The checks a fuzz target of log files makes on its input, all in memory: the start of the
// file decoded as a record that must encode back to the same bytes and described as the
// chosen report; the file split into records as the history import does, with the CSV of its
// first records when chosen; a flight log file read as the views, the text runs and the HECTM
// file read one (count, then the records it addresses).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "core/export/log_csv.h"
#include "core/history/log_file_records.h"
#include "core/logs/common/text_report_sink.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/logs/flight/flight_reports.h"
#include "core/shell/console_dialogs.h"
#include "fuzz_sandbox.h"

namespace tavo::fuzz {

// One rendering per input: each depends on the record alone.
enum class Rendering { TextReport, PrintedReport, Csv };
inline constexpr int kRenderingCount = 3;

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
inline constexpr std::size_t kMostCsvRecords = 2;

// Splits the file as one of `kind` (the records lie inside the file) and, when chosen, writes
// the CSV of its first records.
inline void SplitAndWriteCsv(LogKind kind, std::span<const std::uint8_t> bytes, Rendering rendering) {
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

}  // namespace tavo::fuzz
