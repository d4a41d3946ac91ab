/*
 * Checks the fixed 346-byte cumulative record: encode puts every field at its offset, decode
 * followed by encode gives any bytes back unchanged, and decode refuses short input. It also
 * checks the new-log markers and that the seeded sample is reproducible. Finally it checks that
 * LoadCumulativeLog reads the record from the start of a file and leaves the caller's record alone
 * when the file is missing or short.
 */
#include "core/logs/cumulative/cumulative_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "core/logs/cumulative/cumulative_loader.h"
#include "core/logs/cumulative/new_cumulative_log.h"
#include "core/logs/cumulative/sample_cumulative.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

// Read signed values at an offset through ByteReader, whose byte order must match the encoder's
// for these checks to pass.
std::int32_t I32At(const Bytes& b, std::size_t offset) {
  ByteReader in{std::span(b).subspan(offset)};
  return in.i32();
}
std::int16_t I16At(const Bytes& b, std::size_t offset) {
  ByteReader in{std::span(b).subspan(offset)};
  return in.i16();
}
std::string TextAt(const Bytes& b, std::size_t offset, std::size_t width) {
  return std::string(b.begin() + static_cast<long>(offset), b.begin() + static_cast<long>(offset + width));
}

// Same seed, same bytes: each byte is the low eight bits of one generator draw.
Bytes RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  Bytes b(n);
  for (auto& byte : b) byte = static_cast<std::uint8_t>(random());
  return b;
}

// Each field gets a distinct value, so a field written at the wrong offset or width shows up.
TEST(CumulativeRecord, FieldsSitAtTheirOffsets) {
  CumulativeRecord r;
  r.timeStamp = {3, 12, 25, 14, 5, 9};
  r.aircraftNumber = "N900MD";
  const char* parts[] = {"ENG", "GB", "PM", "IMP", "DCT", "DPT"};
  const std::array serials{&r.engineSerial, &r.gearBoxSerial, &r.powerModuleSerial,
                           &r.impellerSerial, &r.diskCompTurbSerial, &r.diskPowerTurbSerial};
  // Serials alternate left and right at 12-byte steps from offset 18, e.g. gear box left at 42,
  // right at 54.
  for (int p = 0; p < 6; ++p)
    for (int side = 0; side < 2; ++side) (*serials[p])[side] = std::string(parts[p]) + (side ? "-R" : "-L");
  for (int i = 0; i < 6; ++i) r.reservedText[i] = "RES" + std::to_string(i);
  r.numberOfFlights = 1234;
  r.totalFlightTime = 987654;
  r.lastFlightTime = 321;
  r.chipBurnCount = -7;
  for (int side = 0; side < 2; ++side) {
    auto& e = r.engines[side];
    const int base = side * 1000;
    e.gearBoxSsoCount = static_cast<std::int16_t>(base + 1);
    e.gearBoxFsoCount = static_cast<std::int16_t>(base + 2);
    // Time fields are above 100000, so a value cut to 16 bits would fail.
    e.gearBoxTsoTime = base + 100003;
    e.gearBoxReserved = static_cast<std::int16_t>(base + 4);
    e.gearBoxTsnTime = base + 100005;
    e.powerModuleSsoCount = static_cast<std::int16_t>(base + 6);
    e.powerModuleFsoCount = static_cast<std::int16_t>(base + 7);
    e.powerModuleTsoTime = base + 100008;
    e.powerModuleReserved = static_cast<std::int16_t>(base + 9);
    e.powerModuleTsnTime = base + 100010;
    e.oeiExcrunCount = static_cast<std::int16_t>(base + 11);
    e.oeiTotalTime = static_cast<std::int16_t>(base + 12);
    e.impellerCycles = static_cast<std::int16_t>(base + 13);
    e.impellerHours = base + 100014;
    e.diskCompTurbCycles = static_cast<std::int16_t>(base + 15);
    e.diskCompTurbHours = base + 100016;
    e.diskPowerTurbCycles = static_cast<std::int16_t>(base + 17);
    e.diskPowerTurbHours = base + 100018;
  }

  const Bytes b = r.encode();
  ASSERT_EQ(b.size(), CumulativeRecord::kSize);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 6), (Bytes{3, 12, 25, 14, 5, 9}));
  EXPECT_EQ(TextAt(b, 6, 12), "N900MD      ");
  EXPECT_EQ(TextAt(b, 18, 12), "ENG-L       ");
  EXPECT_EQ(TextAt(b, 30, 12), "ENG-R       ");
  // Short serials compare only their own length; the rest of the twelve bytes is blank padding.
  EXPECT_EQ(TextAt(b, 42, 5), "GB-L ");
  EXPECT_EQ(TextAt(b, 54, 5), "GB-R ");
  EXPECT_EQ(TextAt(b, 66, 4), "PM-L");
  EXPECT_EQ(TextAt(b, 78, 4), "PM-R");
  EXPECT_EQ(TextAt(b, 90, 5), "IMP-L");
  EXPECT_EQ(TextAt(b, 102, 5), "IMP-R");
  EXPECT_EQ(TextAt(b, 114, 5), "DCT-L");
  EXPECT_EQ(TextAt(b, 126, 5), "DCT-R");
  EXPECT_EQ(TextAt(b, 138, 5), "DPT-L");
  EXPECT_EQ(TextAt(b, 150, 5), "DPT-R");
  EXPECT_EQ(TextAt(b, 162, 4), "RES0");
  EXPECT_EQ(TextAt(b, 222, 12), "RES5        ");
  // After the 18 texts: flights as 16 bits at 234, total and last flight time as 32 bits at 236
  // and 240, chip burns as 16 bits at 244.
  EXPECT_EQ(I16At(b, 234), 1234);
  EXPECT_EQ(I32At(b, 236), 987654);
  EXPECT_EQ(I32At(b, 240), 321);
  EXPECT_EQ(I16At(b, 244), -7);
  // Two 50-byte engine blocks, left at 246 and right at 296, ending at 346; counts are 16-bit and
  // times 32-bit.
  for (std::size_t base : {246u, 296u}) {
    const int add = base == 246 ? 0 : 1000;
    EXPECT_EQ(I16At(b, base + 0), add + 1);
    EXPECT_EQ(I16At(b, base + 2), add + 2);
    EXPECT_EQ(I32At(b, base + 4), add + 100003);
    EXPECT_EQ(I16At(b, base + 8), add + 4);
    EXPECT_EQ(I32At(b, base + 10), add + 100005);
    EXPECT_EQ(I16At(b, base + 14), add + 6);
    EXPECT_EQ(I16At(b, base + 16), add + 7);
    EXPECT_EQ(I32At(b, base + 18), add + 100008);
    EXPECT_EQ(I16At(b, base + 22), add + 9);
    EXPECT_EQ(I32At(b, base + 24), add + 100010);
    EXPECT_EQ(I16At(b, base + 28), add + 11);
    EXPECT_EQ(I16At(b, base + 30), add + 12);
    EXPECT_EQ(I16At(b, base + 32), add + 13);
    EXPECT_EQ(I32At(b, base + 34), add + 100014);
    EXPECT_EQ(I16At(b, base + 38), add + 15);
    EXPECT_EQ(I32At(b, base + 40), add + 100016);
    EXPECT_EQ(I16At(b, base + 44), add + 17);
    EXPECT_EQ(I32At(b, base + 46), add + 100018);
  }
  // Decoded texts come back padded with blanks to twelve characters.
  const CumulativeRecord decoded = CumulativeRecord::decode(b);
  EXPECT_EQ(decoded.engines, r.engines);
  EXPECT_EQ(decoded.diskPowerTurbSerial[1], "DPT-R       ");
  EXPECT_EQ(decoded.totalFlightTime, 987654);
}

// Any 346 bytes must round-trip, so decode keeps reserved fields and text bytes verbatim.
TEST(CumulativeRecord, AnyBytesSurviveDecodeAndEncode) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Bytes b = RandomBytes(CumulativeRecord::kSize, seed);
    b[6] = 0;  // a NUL inside a text field stays where it is
    EXPECT_EQ(CumulativeRecord::decode(b).encode(), b);
  }
}

// Decode needs all kSize bytes; one fewer throws.
TEST(CumulativeRecord, DecodeRefusesTooFewBytes) {
  EXPECT_THROW(CumulativeRecord::decode(Bytes(CumulativeRecord::kSize - 1)), std::invalid_argument);
}

TEST(CumulativeRecord, NewLogCarriesBlankMarkers) {
  const Bytes b = NewCumulativeRecord().encode();
  ASSERT_EQ(b.size(), 346u);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 6), (Bytes{96, 1, 1, 1, 59, 59}));
  EXPECT_EQ(TextAt(b, 6, 12), "XXXXXXXX    ");
  EXPECT_EQ(TextAt(b, 18, 216), std::string(216, 'X'));  // serials and reserved texts
  EXPECT_EQ(Bytes(b.begin() + 234, b.end()), Bytes(112, 0));
}

// Two generators with the same seed give equal samples; the sample round-trips, and each module's
// TSN time is at least its TSO time.
TEST(CumulativeRecord, SampleIsReproducibleAndStable) {
  std::mt19937 a(42), b(42);
  const CumulativeRecord sample = SampleCumulativeRecord(a);
  EXPECT_EQ(sample, SampleCumulativeRecord(b));
  EXPECT_EQ(CumulativeRecord::decode(sample.encode()), sample);
  EXPECT_EQ(sample.engineSerial[0].substr(0, 6), "PCE-KA");
  for (const auto& e : sample.engines) {
    EXPECT_GE(e.gearBoxTsnTime, e.gearBoxTsoTime);
    EXPECT_GE(e.powerModuleTsnTime, e.powerModuleTsoTime);
  }
}

// Writes raw bytes to cum.dn in a fresh temporary folder; the generator's fixed seed keeps the
// samples the same on every run.
class CumulativeLoader : public ::testing::Test {
 protected:
  void write(const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  test::TempDir dir;
  std::filesystem::path file = dir.path() / "cum.dn";
  std::mt19937 random{7};
};

TEST_F(CumulativeLoader, ReadsTheRecordAtTheStartOfTheFile) {
  const CumulativeRecord sample = SampleCumulativeRecord(random);
  Bytes bytes = sample.encode();
  bytes.push_back(0xEE);  // anything after the record is not read
  write(bytes);
  CumulativeRecord current;
  ASSERT_TRUE(LoadCumulativeLog(file, current));
  EXPECT_EQ(current, sample);
}

// A missing file and a file one byte short both fail with a message naming the cause, and the
// record passed in keeps its earlier values.
TEST_F(CumulativeLoader, MissingOrShortFileLeavesTheRecordUnchanged) {
  const CumulativeRecord before = SampleCumulativeRecord(random);
  CumulativeRecord current = before;
  LoadResult missing = LoadCumulativeLog(file, current);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find("not found"), std::string::npos);
  EXPECT_EQ(current, before);

  write(Bytes(CumulativeRecord::kSize - 1, 0x41));
  LoadResult shortFile = LoadCumulativeLog(file, current);
  EXPECT_FALSE(shortFile.ok);
  EXPECT_NE(shortFile.message.find("too short"), std::string::npos);
  EXPECT_EQ(current, before);
}

}  // namespace
}  // namespace tavo
