// Byte layouts of the four flight log records: every field at its offset, and unused bytes
// kept so that a record written back is byte for byte the one read.

#include <gtest/gtest.h>

#include <numeric>

#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/flight/trend_record.h"

namespace tavo {
namespace {

// Bytes 0, 1, 2, ... so that every field reads a value of its own.
Bytes Counting(std::size_t size, std::uint8_t start = 1) {
  // Counting up in uint8_t wraps after 255, so a start of 200 wraps early in every record.
  Bytes b(size);
  std::iota(b.begin(), b.end(), start);
  return b;
}

// Reads a little-endian int16: bytes 47 and 48 give 47 | 48 << 8.
std::int16_t I16At(const Bytes& b, std::size_t at) { return static_cast<std::int16_t>(b[at] | b[at + 1] << 8); }

// Two windows of 5946 bytes make the 11892-byte data log. Decoding and encoding three differently
// counted images must give back every byte, unused ones included. One byte short must throw.
TEST(FlightRecordLayout, SizesAndRoundTrips) {
  EXPECT_EQ(DataWindow::kSize, 5946u);
  EXPECT_EQ(DataWindow::kFourHertzOffset, 1626u);
  EXPECT_EQ(DataLogRecord::kSize, 11892u);
  EXPECT_EQ(ExceedanceRecord::kSize, 72u);
  EXPECT_EQ(FaultRecord::kSize, 72u);
  EXPECT_EQ(TrendRecord::kSize, 78u);

  for (std::uint8_t start : {0, 7, 200}) {
    auto data = Counting(DataLogRecord::kSize, start);
    EXPECT_EQ(DataLogRecord::decode(data).encode(), data);
    auto xcd = Counting(ExceedanceRecord::kSize, start);
    EXPECT_EQ(ExceedanceRecord::decode(xcd).encode(), xcd);
    auto fault = Counting(FaultRecord::kSize, start);
    EXPECT_EQ(FaultRecord::decode(fault).encode(), fault);
    auto trend = Counting(TrendRecord::kSize, start);
    EXPECT_EQ(TrendRecord::decode(trend).encode(), trend);
  }
  EXPECT_THROW(TrendRecord::decode(Counting(TrendRecord::kSize - 1)), std::length_error);
}

// A window starts with the six time bytes, hour at +3. 45 one-hertz samples of 36 bytes follow at
// +6, and 6 + 45 × 36 = 1626. Then come 180 four-hertz samples of 24 bytes, and 1626 + 180 × 24 =
// 5946 fills the window exactly.
TEST(FlightRecordLayout, DataLogFieldsAtTheirOffsets) {
  DataLogRecord r;
  r.window[1].time = {4, 3, 5, 14, 7, 9};
  r.window[1].oneHertz[0].pedalPosition = -32768;
  r.window[1].oneHertz[0].oat = -35;
  r.window[1].oneHertz[44].pressureAltitude = 4500;
  r.window[1].fourHertz[0].leftNg = 1942;
  r.window[1].fourHertz[1].rightQl = 72.5f;
  r.window[1].fourHertz[179].clp = 55;
  auto b = r.encode();
  const std::size_t w2 = 5946;
  EXPECT_EQ(b[w2], 4);
  EXPECT_EQ(b[w2 + 3], 14);
  EXPECT_EQ(I16At(b, w2 + 6 + 22), -32768);
  EXPECT_EQ(I16At(b, w2 + 6 + 24), -35);
  EXPECT_EQ(I16At(b, w2 + 6 + 44 * 36 + 26), 4500);
  EXPECT_EQ(I16At(b, w2 + 1626), 1942);
  float ql;
  std::memcpy(&ql, &b[w2 + 1626 + 24 + 14], 4);
  EXPECT_EQ(ql, 72.5f);
  EXPECT_EQ(I16At(b, w2 + 1626 + 179 * 24 + 22), 55);
  EXPECT_EQ(DataLogRecord::decode(b), r);
}

TEST(FlightRecordLayout, ExceedanceFaultTrendFieldsAtTheirOffsets) {
  // With Counting from 1, byte k holds k + 1, so each expected value names its offset. Type is at
  // 0, file number at 1, aircraft number at 4, year at 40, peak at 46, and threshold4 in the last
  // two bytes at 70.
  auto x = ExceedanceRecord::decode(Counting(72));
  EXPECT_EQ(x.typeCode, 1);
  EXPECT_EQ(x.dataLogFileNumber, 2);
  EXPECT_EQ(x.aircraftNumber[0], 5);
  EXPECT_EQ(x.time.year, 41);
  EXPECT_EQ(x.peak, 47 | 48 << 8);
  EXPECT_EQ(x.timeAboveThreshold4, 63 | 64 << 8);
  EXPECT_EQ(x.threshold4, 71 | 72 << 8);

  auto f = FaultRecord::decode(Counting(72));
  EXPECT_EQ(f.aircraftNumber[0], 7);
  EXPECT_EQ(f.aircraftFault, 43 | 44 << 8);
  EXPECT_EQ(f.leftNcfur1, 57 | 58 << 8);   // offset 56
  EXPECT_EQ(f.rightNcfur1, 59 | 60 << 8);  // offset 58
  EXPECT_EQ(f.rightCfur1, 71 | 72 << 8);

  // engineSide is an int16 at 6. The TSO is checked in three bytes at 20, and 123456 fits in 24
  // bits. t1 is a float at 28, oat an int16 at 60, and k6 fills the last four bytes at 74.
  TrendRecord t;
  t.engineSide = 1;
  t.engineTso = 123456;
  t.t1 = -32768.0f;
  t.oat = -5;
  t.k6 = 1.5f;
  auto tb = t.encode();
  EXPECT_EQ(I16At(tb, 6), 1);
  EXPECT_EQ(tb[20] | tb[21] << 8 | tb[22] << 16, 123456);
  float v;
  std::memcpy(&v, &tb[28], 4);
  EXPECT_EQ(v, -32768.0f);
  EXPECT_EQ(I16At(tb, 60), -5);
  std::memcpy(&v, &tb[74], 4);
  EXPECT_EQ(v, 1.5f);
}

// A log file is an int16 count followed by records back to back, so log n starts at 2 + (n - 1) ×
// size. That puts exceedance log 3 at 146, trend log 2 at 80, fault log 4 at 218 and data log 3 at
// 23786.
TEST(FlightLogFile, CountThenRecordsAtTheirOffsets) {
  std::vector<ExceedanceRecord> xcd(5);
  for (int i = 0; i < 5; ++i) xcd[i].typeCode = static_cast<std::uint8_t>(10 + i);
  auto file = EncodeLogFile(xcd);
  ASSERT_EQ(file.size(), 2u + 5 * 72);
  EXPECT_EQ(I16At(file, 0), 5);
  EXPECT_EQ(file[146], 12);  // log 3

  std::vector<TrendRecord> trend(2);
  trend[1].engineSide = 77;
  EXPECT_EQ(I16At(EncodeLogFile(trend), 80 + 6), 77);  // log 2

  std::vector<FaultRecord> fault(4);
  fault[3].time.year = 99;
  EXPECT_EQ(EncodeLogFile(fault)[218], 99);  // log 4

  std::vector<DataLogRecord> data(3);
  data[2].window[0].time.month = 11;
  // The count argument is written as given (7) even though only three records follow.
  EXPECT_EQ(EncodeLogFile(data, 7)[23786 + 1], 11);  // log 3
  EXPECT_EQ(I16At(EncodeLogFile(data, 7), 0), 7);
}

}  // namespace
}  // namespace tavo
