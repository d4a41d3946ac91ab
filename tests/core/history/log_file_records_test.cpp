// The records of a log file as the history and the CSV export read them: the count rule of
// the views, and the file names of each kind.
#include "core/history/log_file_records.h"

#include <gtest/gtest.h>

#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/cumulative/cumulative_record.h"

namespace tavo::test {
namespace {

template <class Record>
Bytes FileOf(int held, std::int16_t storedCount) {
  std::vector<Record> records(static_cast<std::size_t>(held));
  // Records that differ, so that a record taken from the wrong place shows.
  for (int k = 0; k < held; ++k) {
    if constexpr (requires { records[0].time; })
      records[static_cast<std::size_t>(k)].time.day = static_cast<std::uint8_t>(k + 1);
    else
      records[static_cast<std::size_t>(k)].window[0].time.day = static_cast<std::uint8_t>(k + 1);
  }
  return EncodeLogFile(records, storedCount);
}

TEST(LogFileRecords, FlightLogFilesGiveTheLogsTheirCountNamesAsFarAsTheFileHoldsThem) {
  const struct {
    const char* name;
    LogKind kind;
    Bytes file;
    std::size_t logs;
    std::size_t missing;  // named by the count, beyond the file's end
  } cases[] = {
      {"trend, count as held", LogKind::Trend, FileOf<TrendRecord>(3, 3), 3, 0},
      {"trend, count beyond the file", LogKind::Trend, FileOf<TrendRecord>(3, 5), 3, 2},
      {"trend, count beyond an empty file", LogKind::Trend, FileOf<TrendRecord>(0, 4), 0, 4},
      {"trend, count 0", LogKind::Trend, FileOf<TrendRecord>(2, 0), 0, 0},
      {"data, five logs", LogKind::Data, FileOf<DataLogRecord>(5, 5), 5, 0},
      // The views take a data count above 5 as no count at all; so do the history and CSV.
      {"data, count 9", LogKind::Data, FileOf<DataLogRecord>(9, 9), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogFileRecords out;
    ASSERT_TRUE(SplitLogFile(c.kind, c.file, out, "file"));
    ASSERT_EQ(out.records.size(), c.logs);
    EXPECT_EQ(out.missing, c.missing);
    const std::size_t size = InfoOf(c.kind).recordSize;
    for (std::size_t k = 0; k < c.logs; ++k)
      EXPECT_TRUE(std::equal(out.records[k].begin(), out.records[k].end(), c.file.begin() + 2 + k * size));
  }
  LogFileRecords out;
  EXPECT_FALSE(SplitLogFile(LogKind::Trend, Bytes{1}, out, "file"));  // no count
  for (const std::int16_t damaged : {-1, -32768}) {
    const LoadResult read = SplitLogFile(LogKind::Trend, FileOf<TrendRecord>(2, damaged), out, "file");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, "Log file is damaged:\nfile\nits log count reads " + std::to_string(damaged));
  }
  EXPECT_FALSE(SplitLogFile(LogKind::Cumulative, Bytes(CumulativeRecord::kSize - 1), out, "file"));
  ASSERT_TRUE(SplitLogFile(LogKind::Cumulative, Bytes(CumulativeRecord::kSize), out, "file"));
  EXPECT_EQ(out.records.size(), 1u);
}

TEST(LogFileRecords, FileNamesTellTheKind) {
  EXPECT_EQ(LogKindOfFileName("XCD.BAK"), LogKind::Exceedance);
  EXPECT_EQ(LogKindOfFileName("trend.dn"), LogKind::Trend);
  EXPECT_EQ(LogKindOfFileName("cum.up"), LogKind::Cumulative);
  EXPECT_EQ(LogKindOfFileName("trend.up"), std::nullopt);  // only cumulative and setup logs are uploaded
  EXPECT_EQ(LogKindOfFileName("trend.txt"), std::nullopt);
  EXPECT_EQ(AircraftLogFilePath(LogKind::Exceedance, ".dn"), "HUSK/xcd/xcd.dn");
}

}  // namespace
}  // namespace tavo::test
