/*
 * Checks the fixed 630-byte setup record. SetupRecord::encode places every field at a fixed
 * offset, and decode reverses it byte for byte. NewSetupRecord supplies the defaults of a new log,
 * SampleSetupRecord draws a reproducible sample from a std::mt19937, and LoadSetupLog reads a
 * setup file into an existing record. The helpers read a number or fixed-width text at an offset
 * of the encoded bytes. NumberedEngine gives every engine constant a distinct value, so a swapped
 * or shifted field shows up.
 */
#include "core/logs/setup/setup_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "core/logs/setup/new_setup_log.h"
#include "core/logs/setup/sample_setup.h"
#include "core/logs/setup/setup_loader.h"
#include "support/temp_dir.h"

namespace tavo {
namespace {

// The f32, f64 and i16 readers of the returned ByteReader start at the given offset.
ByteReader At(const Bytes& b, std::size_t offset) { return ByteReader{std::span(b).subspan(offset)}; }
std::string TextAt(const Bytes& b, std::size_t offset, std::size_t width) {
  return std::string(b.begin() + static_cast<long>(offset), b.begin() + static_cast<long>(offset + width));
}

// Distinct constants per engine: float i is 10*side + i, double j is 100*side + j + 0.5.
EngineSetup NumberedEngine(int side) {
  EngineSetup e;
  // There are nine floats, then nineteen doubles, in the order the encoded block lays them out.
  // The floats take 36 bytes, so double j sits at base + 36 + 8*j.
  float* floats[] = {&e.k2, &e.k3, &e.k5, &e.k6, &e.k8, &e.k9, &e.scqbi, &e.scqgi, &e.scmgtt};
  for (int i = 0; i < 9; ++i) *floats[i] = static_cast<float>(10 * side + i);
  double* doubles[] = {&e.a1, &e.a2, &e.a3, &e.a4, &e.b1, &e.b2, &e.b3, &e.b4, &e.c1, &e.c2,
                       &e.c3, &e.c4, &e.d1, &e.d2, &e.d3, &e.d4, &e.q1, &e.q2, &e.q3};
  for (int j = 0; j < 19; ++j) *doubles[j] = 100 * side + j + 0.5;
  return e;
}

TEST(SetupRecord, FieldsSitAtTheirOffsets) {
  SetupRecord r;
  r.aircraftNumber = "N901MD";
  // Twelve 12-byte reserved texts start at offset 12, so entry 11 starts at 12 + 11*12 = 144.
  for (int i = 0; i < 12; ++i) r.reservedText[i] = "R" + std::to_string(i);
  r.operationalSoftwarePartNumber = "OPS";
  r.maintenanceSoftwarePartNumber = "MNT";
  r.bmsopSoftwarePartNumber = "BMSOP";
  r.bmsbpSoftwarePartNumber = "BMSBP";
  r.bmsbmSoftwarePartNumber = "BMSBM";
  r.topLevelSoftwarePartNumber = "TOP";
  r.engines = {NumberedEngine(0), NumberedEngine(1)};
  r.configChangeTimeStamp = {95, 8, 31, 2, 58, 57};
  r.setupId = "ID123456";
  r.hookWeightCalibrationCode = 6667;
  r.ipsInstallation = 1;
  r.heatDefogInstallation = 2;
  r.rotorBrakeInstallation = 3;
  r.fwdFuelProbeCalibrationCode = -4;
  r.aftFuelProbeCalibrationCode = 5;

  const Bytes b = r.encode();
  ASSERT_EQ(b.size(), SetupRecord::kSize);
  EXPECT_EQ(TextAt(b, 0, 12), "N901MD      ");
  EXPECT_EQ(TextAt(b, 12, 3), "R0 ");
  EXPECT_EQ(TextAt(b, 144, 12), "R11         ");
  // Each part number takes 12 blank-padded bytes, from 156 (OPS) to 216 (TOP), ending at 227.
  EXPECT_EQ(TextAt(b, 156, 4), "OPS ");
  EXPECT_EQ(TextAt(b, 168, 4), "MNT ");
  EXPECT_EQ(TextAt(b, 180, 5), "BMSOP");
  EXPECT_EQ(TextAt(b, 192, 5), "BMSBP");
  EXPECT_EQ(TextAt(b, 204, 5), "BMSBM");
  EXPECT_EQ(TextAt(b, 216, 12), "TOP         ");
  for (int side = 0; side < 2; ++side) {
    // Each engine block is 36 + 19*8 = 188 bytes. The left block spans 228 to 415, and the right
    // spans 416 to 603.
    const std::size_t base = side == 0 ? 228 : 416;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(At(b, base + 4 * i).f32(), 10 * side + i) << side << " " << i;
    for (int j = 0; j < 19; ++j) EXPECT_EQ(At(b, base + 36 + 8 * j).f64(), 100 * side + j + 0.5) << side << " " << j;
  }
  // The time stamp is six raw bytes at 604. The 8-byte ID follows at 610, and six 16-bit codes at
  // 618 end the record at 630.
  EXPECT_EQ(Bytes(b.begin() + 604, b.begin() + 610), (Bytes{95, 8, 31, 2, 58, 57}));
  EXPECT_EQ(TextAt(b, 610, 8), "ID123456");
  const std::int16_t codes[] = {6667, 1, 2, 3, -4, 5};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(At(b, 618 + 2 * k).i16(), codes[k]);

  const SetupRecord decoded = SetupRecord::decode(b);
  EXPECT_EQ(decoded.engines, r.engines);
  EXPECT_EQ(decoded.setupId, "ID123456");
  EXPECT_EQ(decoded.fwdFuelProbeCalibrationCode, -4);
}

// Random bytes come back unchanged only if decode keeps floats, doubles and text exactly as
// stored.
TEST(SetupRecord, AnyBytesSurviveDecodeAndEncode) {
  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    Bytes b(SetupRecord::kSize);
    for (auto& byte : b) byte = static_cast<std::uint8_t>(random());
    // A signalling NaN in K2 and a NUL in the setup ID keep their exact bytes.
    const Bytes nan = {0x01, 0x00, 0x80, 0x7F};
    // These bytes sit at 228, the first float of the left engine.
    std::copy(nan.begin(), nan.end(), b.begin() + 228);
    b[612] = 0;
    EXPECT_EQ(SetupRecord::decode(b).encode(), b);
  }
  // A buffer one byte short makes decode throw.
  EXPECT_THROW(SetupRecord::decode(Bytes(SetupRecord::kSize - 1)), std::invalid_argument);
}

TEST(SetupRecord, NewLogDefaults) {
  const SetupRecord r = NewSetupRecord();
  const Bytes b = r.encode();
  ASSERT_EQ(b.size(), 630u);
  EXPECT_EQ(TextAt(b, 0, 228), std::string(228, 'X'));  // aircraft, reserved, part numbers
  EXPECT_EQ(Bytes(b.begin() + 604, b.begin() + 610), (Bytes{95, 8, 31, 2, 59, 59}));
  EXPECT_EQ(TextAt(b, 610, 8), "XXXXXXXX");
  const std::int16_t codes[] = {6667, 1, 1, 1, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(At(b, 618 + 2 * k).i16(), codes[k]);
  for (const auto& e : r.engines) {
    EXPECT_EQ(e.k2, 91.1f);
    EXPECT_EQ(e.k8, -0.01f);
    EXPECT_EQ(e.scqgi, 0.0f);
    EXPECT_EQ(e.a1, 1150.0);
    EXPECT_EQ(e.b4, -0.00000706);
    EXPECT_EQ(e.q2, 6.317572);
  }
  // Both engines get identical default constants.
  EXPECT_EQ(r.engines[0], r.engines[1]);
}

TEST(SetupRecord, SampleIsReproducibleAndStable) {
  // Two generators with the same seed must give equal samples, and a sample must survive an encode
  // and decode round trip.
  std::mt19937 a(5), b(5);
  const SetupRecord sample = SampleSetupRecord(a);
  EXPECT_EQ(sample, SampleSetupRecord(b));
  EXPECT_EQ(SetupRecord::decode(sample.encode()), sample);
  for (const auto& e : sample.engines) {
    EXPECT_GE(e.scqgi, 0.85f);
    EXPECT_LE(e.scqgi, 1.1f);
    EXPECT_NEAR(e.a1, 1150.0, 12.0);
  }
}

TEST(SetupLoader, ReadsTheFileOrLeavesTheRecordUnchanged) {
  test::TempDir dir;
  const auto file = dir.path() / "setup.dn";
  std::mt19937 random(9);
  const SetupRecord before = SampleSetupRecord(random);
  SetupRecord current = before;

  // With no file, the load fails and the record stays as it was.
  EXPECT_FALSE(LoadSetupLog(file, current).ok);
  EXPECT_EQ(current, before);

  const Bytes fresh = NewSetupRecord().encode();
  {
    std::ofstream out(file, std::ios::binary);
    // 629 bytes is one short of a record. The message must say "too short", and the record must
    // still be untouched.
    out.write(reinterpret_cast<const char*>(fresh.data()), 629);
  }
  LoadResult shortFile = LoadSetupLog(file, current);
  EXPECT_FALSE(shortFile.ok);
  EXPECT_NE(shortFile.message.find("too short"), std::string::npos);
  EXPECT_EQ(current, before);

  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(fresh.data()), 630);
  }
  // LoadResult tests true on success. The record then equals the new-log defaults it was written
  // from.
  ASSERT_TRUE(LoadSetupLog(file, current));
  EXPECT_EQ(current, NewSetupRecord());
}

}  // namespace
}  // namespace tavo
