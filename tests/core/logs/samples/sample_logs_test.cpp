// The sample-log generator: reproducible for a seed, values in their real ranges, files as a
// download leaves them.

#include <gtest/gtest.h>

#include "core/logs/flight/exceedance_types.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

// The encoded bytes of every log kind, cumulative and setup included, are joined so one comparison
// covers the whole generated set.
Bytes AllBytes(const SampleLogs& logs) {
  Bytes all = EncodeLogFile(logs.data);
  for (const Bytes& b : {EncodeLogFile(logs.xcd), EncodeLogFile(logs.fault), EncodeLogFile(logs.trend),
                         logs.cumulative.encode(), logs.setup.encode()})
    all.insert(all.end(), b.begin(), b.end());
  return all;
}

TEST(SampleLogs, SameSeedSameBytesOtherSeedOtherBytes) {
  // The counts are given in the order data, xcd, fault, trend, as the size checks below show.
  const SampleLogCounts counts{2, 3, 4, 5};
  auto a = GenerateSampleLogs(42, counts);
  EXPECT_EQ(a.data.size(), 2u);
  EXPECT_EQ(a.xcd.size(), 3u);
  EXPECT_EQ(a.fault.size(), 4u);
  EXPECT_EQ(a.trend.size(), 5u);
  EXPECT_EQ(AllBytes(a), AllBytes(GenerateSampleLogs(42, counts)));
  // A different seed must change at least one byte somewhere in the set.
  EXPECT_NE(AllBytes(a), AllBytes(GenerateSampleLogs(43, counts)));
}

TEST(SampleLogs, ValuesInTheirRanges) {
  auto logs = GenerateSampleLogs(7, {5, 100, 20, 50});
  for (const auto& log : logs.data)
    for (const auto& w : log.window) {
      EXPECT_GE(w.time.month, 1);
      EXPECT_LE(w.time.month, 12);
      for (const auto& s : w.fourHertz) {
        // Ng is held in twentieths of a percent, so 60*20 to 102*20 means 60% to 102%. Np must
        // stay within 3.5 of 100%.
        EXPECT_GE(s.leftNg, 60 * 20);
        EXPECT_LE(s.leftNg, 102 * 20);
        EXPECT_NEAR(s.leftNp / 20.0, 100, 3.5);
        EXPECT_GE(s.leftEgt, 400);
        EXPECT_LE(s.rightEgt, 750);
      }
      for (const auto& s : w.oneHertz) {
        // OAT is in tenths, so -400 to 500 means -40.0 to 50.0 degrees.
        EXPECT_GE(s.oat, -400);
        EXPECT_LE(s.oat, 500);
      }
    }
  for (const auto& x : logs.xcd) {
    ASSERT_NE(FindExceedanceType(x.typeCode), nullptr);
    EXPECT_GE(x.peak, x.threshold1);
    EXPECT_LT(x.threshold1, x.threshold2);
    EXPECT_LT(x.threshold3, x.threshold4);
  }
  for (const auto& t : logs.trend) {
    // Trend records reuse the engine serials of the first exceedance record, picked by side, so
    // all the logs agree on which engine is which.
    EXPECT_EQ(t.engineSerial, t.engineSide == 0 ? logs.xcd[0].leftEngineSerial : logs.xcd[0].rightEngineSerial);
    EXPECT_GE(t.ngMargin, -3);
    EXPECT_LE(t.ngMargin, 5);
  }
}

TEST(SampleLogs, FilesAsTheDownloadLeavesThem) {
  test::TempDir dir;
  auto logs = GenerateSampleLogs(1, {3, 4, 5, 6});
  ASSERT_TRUE(WriteSampleLogFiles(logs, dir.path()));
  // Each list file is two leading bytes followed by fixed-size records. The cumulative and setup
  // files hold one record with nothing before it.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "data.dn"), 2 + 3 * DataLogRecord::kSize);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "xcd.dn"), 2 + 4 * ExceedanceRecord::kSize);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "fault.dn"), 2 + 5 * FaultRecord::kSize);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "trend.dn"), 2 + 6 * TrendRecord::kSize);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "cum.dn"), CumulativeRecord::kSize);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "setup.dn"), SetupRecord::kSize);

  // Record number 6 reads back equal to trend[5], so ReadLogRecord counts from 1.
  ASSERT_TRUE(WriteSampleLogsToAircraft(logs, dir.path() / "N900"));
  TrendRecord t;
  ASSERT_TRUE(ReadLogRecord(dir.path() / "N900/HUSK/trend/trend.dn", 6, t));
  EXPECT_EQ(t, logs.trend[5]);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "N900/HUSK/setup/setup.dn"));
}

}  // namespace
}  // namespace tavo
