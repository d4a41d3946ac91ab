// Count readers and loaders on good, missing, short and over-counted files.

#include <gtest/gtest.h>

#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

// Each test writes a log file into a temporary directory and sets state.Chooser to it, as a picked
// file. The count readers take their path from there and record it in the state.
class FlightLogLoaders : public ::testing::Test {
 protected:
  // An ASSERT failure in this void helper ends only the helper, not the calling test.
  void chooseFile(const std::string& name, const Bytes& bytes) {
    ASSERT_TRUE(WriteWholeFile(dir.path() / name, bytes));
    state.Chooser = {dir.path(), name};
  }
  test::TempDir dir;
  ProgramState state;
  test::ScriptedDialogs dialogs;
};

// Each row gives the stored count, whether the read succeeds and the data log count kept. Negative
// counts fail. 0 to 5 are kept, while 6, 7 and 32767 read successfully but leave a count of 0.
TEST_F(FlightLogLoaders, DataCountOutsideOneToFiveCountsAsZero) {
  // A count below 0 is a damaged file, not one without logs.
  const struct {
    std::int16_t stored;
    bool read;
    std::int16_t taken;
  } cases[] = {{-32768, false, 0}, {-1, false, 0}, {0, true, 0}, {1, true, 1}, {3, true, 3},
               {5, true, 5},       {6, true, 0},   {7, true, 0}, {32767, true, 0}};
  for (const auto& c : cases) {
    // One record is written whatever count is stored, so the result can only come from the stored
    // count and not from the file size.
    chooseFile("data.dn", EncodeLogFile(std::vector<DataLogRecord>(1), c.stored));
    EXPECT_EQ(ReadDataLogCount(state).ok, c.read) << c.stored;
    // The path is recorded even when the read fails.
    EXPECT_EQ(state.DataLogPath, dir.path() / "data.dn");
    EXPECT_EQ(state.DataLogCount, c.taken) << c.stored;
  }
  // The exceedance count 9 is kept, so the 1-to-5 limit belongs to data logs only.
  chooseFile("xcd.dn", EncodeLogFile(std::vector<ExceedanceRecord>(1), 9));
  EXPECT_TRUE(ReadExceedanceLogCount(state));
  EXPECT_EQ(state.ExceedanceLogCount, 9);  // other types take the count as stored
  chooseFile("xcd.dn", EncodeLogFile(std::vector<ExceedanceRecord>(1), -32768));
  const LoadResult damaged = ReadExceedanceLogCount(state);
  EXPECT_FALSE(damaged);
  EXPECT_EQ(damaged.message, "Log file is damaged:\n" + (dir.path() / "xcd.dn").string() + "\nits log count reads -32768");
}

// Log numbers start at 1, so number 3 loads data[2]. The busy indicator must be shown at least
// once and closed as often as it was opened.
TEST_F(FlightLogLoaders, LoadsTheNumberedLog) {
  std::vector<DataLogRecord> data(3);
  // A nondefault field in the second window proves that the third record was decoded, not a
  // default one.
  data[2].window[1].fourHertz[0].leftNg = 1942;
  chooseFile("data.dn", EncodeLogFile(data));
  ASSERT_TRUE(ReadDataLogCount(state));
  state.DataLogNumber = 3;
  DataLogRecord current;
  ASSERT_TRUE(LoadDataLog(state, dialogs, current));
  EXPECT_EQ(current, data[2]);
  EXPECT_EQ(dialogs.busyDepth, 0);
  EXPECT_GT(dialogs.busyCalls, 0);

  std::vector<TrendRecord> trend(2);
  trend[1].engineTso = 123456;
  chooseFile("trend.dn", EncodeLogFile(trend));
  ASSERT_TRUE(ReadTrendLogCount(state));
  state.TrendLogNumber = 2;
  TrendRecord t;
  ASSERT_TRUE(LoadTrendLog(state, dialogs, t));
  EXPECT_EQ(t.engineTso, 123456);
}

// Type 13 loads without a message. Type 9 shows "Unknown Exceedance Type", yet the load still
// succeeds.
TEST_F(FlightLogLoaders, UnknownExceedanceTypeIsShown) {
  std::vector<ExceedanceRecord> xcd(2);
  xcd[0].typeCode = 13;
  xcd[1].typeCode = 9;
  chooseFile("xcd.dn", EncodeLogFile(xcd));
  ASSERT_TRUE(ReadExceedanceLogCount(state));
  ExceedanceRecord current;
  state.ExceedanceLogNumber = 1;
  ASSERT_TRUE(LoadExceedanceLog(state, dialogs, current));
  EXPECT_TRUE(dialogs.messages.empty());
  state.ExceedanceLogNumber = 2;
  ASSERT_TRUE(LoadExceedanceLog(state, dialogs, current));
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Unknown Exceedance Type"});
}

// The file claims 3 logs but holds two, and cutting 10 bytes leaves log 1 whole, log 2 partial and
// log 3 absent. Numbers 2 and 3, and the out-of-range 0 and -1, must each fail with a message and
// leave the record untouched.
TEST_F(FlightLogLoaders, MissingShortAndOverCountedFilesLeaveTheRecord) {
  FaultRecord original;
  original.tavoFault1 = 0x1234;
  std::vector<FaultRecord> two(2);
  two[0].tavoFault1 = 1;
  two[1].tavoFault1 = 2;
  Bytes shortFile = EncodeLogFile(two, 3);
  shortFile.resize(shortFile.size() - 10);  // log 2 cut short, log 3 absent

  chooseFile("fault.dn", shortFile);
  ASSERT_TRUE(ReadFaultLogCount(state));
  EXPECT_EQ(state.FaultLogCount, 3);
  for (std::int16_t n : {2, 3, 0, -1}) {
    FaultRecord current = original;
    state.FaultLogNumber = n;
    auto result = LoadFaultLog(state, dialogs, current);
    EXPECT_FALSE(result) << n;
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(current, original) << n;
  }

  // A missing file fails the read, resets a previous count of 4 to 0 and creates nothing. A later
  // load then fails without touching the record.
  state.Chooser = {dir.path(), "absent.dn"};
  state.FaultLogCount = 4;
  auto missing = ReadFaultLogCount(state);
  EXPECT_FALSE(missing);
  EXPECT_EQ(state.FaultLogCount, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "absent.dn"));
  FaultRecord current = original;
  state.FaultLogNumber = 1;
  EXPECT_FALSE(LoadFaultLog(state, dialogs, current));
  EXPECT_EQ(current, original);
}

}  // namespace
}  // namespace tavo

namespace tavo {
namespace {

// A file of gigabytes (sparse, so it takes no disk) is read only as far as its count goes:
// the count and at most that many records, whatever lies beyond.
TEST(LogFileImage, ReadsNoMoreThanTheCountAddresses) {
  test::TempDir dir;
  const auto path = dir.path() / "trend.dn";
  std::vector<TrendRecord> logs(3);
  logs[2].oat = -7;
  ASSERT_TRUE(WriteWholeFile(path, EncodeLogFile(logs)));
  // Grows the file to 3 GiB past the three records written.
  std::filesystem::resize_file(path, std::uint64_t{3} << 30);
  struct Case {
    std::int16_t count;
    std::size_t bytes;
  };
  // The expected size is the 2-byte count plus count × 78. 0 and -5 read the count alone, and
  // 32767 reads 2 + 32767 × 78 = 2555828 bytes, not the whole file.
  for (const auto& c : {Case{3, 2 + 3 * TrendRecord::kSize}, Case{0, 2}, Case{-5, 2},
                        Case{32767, 2 + std::size_t{32767} * TrendRecord::kSize}}) {
    SCOPED_TRACE(c.count);
    LogFileImage image;
    ASSERT_TRUE(ReadLogFileImage(path, TrendRecord::kSize, c.count, image));
    EXPECT_EQ(image.bytes.size(), c.bytes);
  }
  LogFileImage image;
  ASSERT_TRUE(ReadLogFileImage(path, TrendRecord::kSize, 3, image));
  TrendRecord third;
  // Record numbers start at 1. Record 4 fails because the image holds only the three records
  // counted.
  ASSERT_TRUE(ReadLogRecord(image, 3, third));
  EXPECT_EQ(third.oat, -7);
  EXPECT_FALSE(ReadLogRecord(image, 4, third));
}

// A file already in memory gives the image that reading it from disk gives.
TEST(LogFileImage, TheImageOfBytesInMemoryIsTheOneReadFromDisk) {
  test::TempDir dir;
  const auto path = dir.path() / "trend.dn";
  Bytes file = EncodeLogFile(std::vector<TrendRecord>(3));
  // Three records take 2 + 3 × 78 = 236 bytes, and the 10 extra bytes make 246.
  file.resize(file.size() + 10, 0xEE);  // bytes beyond the last record
  ASSERT_TRUE(WriteWholeFile(path, file));
  const struct {
    std::int16_t count;
    std::size_t bytes;
  } cases[] = {{2, 158}, {3, 236}, {0, 2}, {-5, 2}, {32767, 246}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    LogFileImage read;
    ASSERT_TRUE(ReadLogFileImage(path, TrendRecord::kSize, c.count, read));
    const LogFileImage held = LogFileImageOf(path, file, TrendRecord::kSize, c.count);
    EXPECT_EQ(held.bytes.size(), c.bytes);
    EXPECT_EQ(held.bytes, read.bytes);
    EXPECT_EQ(held.path, path);
  }
}

}  // namespace
}  // namespace tavo
