/*
 * Converts data log records to and from their fixed byte layout. decode checks the length through
 * RecordBytes and then reads window 0 and window 1 in turn; each window reads its time stamp, 45
 * one-hertz samples and 180 four-hertz samples. Each write method lists the same fields in the
 * same order as its read method, so the byte positions of the two match.
 */
#include "core/logs/flight/data_log_record.h"

#include "core/logs/flight/record_bytes.h"

namespace tavo {
namespace {

// The four unused bytes are copied raw, which keeps them byte for byte when a record is written
// back.
std::array<std::uint8_t, 4> ReadRaw4(ByteReader& in) {
  return {in.u8(), in.u8(), in.u8(), in.u8()};
}

void WriteRaw4(ByteWriter& out, const std::array<std::uint8_t, 4>& raw) {
  for (auto b : raw) out.u8(b);
}

}  // namespace

// Fourteen 16-bit values (28 bytes) plus two raw 4-byte fields give 36 bytes,
// OneHertzSample::kSize.
OneHertzSample OneHertzSample::read(ByteReader& in) {
  OneHertzSample s;
  s.leftEot = in.i16();
  s.rightEot = in.i16();
  s.leftEop = in.i16();
  s.rightEop = in.i16();
  s.xot = in.i16();
  s.xop = in.i16();
  s.leftGeneratorLoad = in.i16();
  s.rightGeneratorLoad = in.i16();
  s.batteryVoltage = in.i16();
  s.hop1 = in.i16();
  s.hop2 = in.i16();
  s.pedalPosition = in.i16();
  s.oat = in.i16();
  s.pressureAltitude = in.i16();
  s.unused1 = ReadRaw4(in);
  s.unused2 = ReadRaw4(in);
  return s;
}

void OneHertzSample::write(ByteWriter& out) const {
  for (auto v : {leftEot, rightEot, leftEop, rightEop, xot, xop, leftGeneratorLoad, rightGeneratorLoad,
                 batteryVoltage, hop1, hop2, pedalPosition, oat, pressureAltitude})
    out.i16(v);
  WriteRaw4(out, unused1);
  WriteRaw4(out, unused2);
}

// Five 16-bit values (10 bytes), two 32-bit floats (8) and three 16-bit values (6) give 24 bytes,
// FourHertzSample::kSize; the floats sit between the integer groups.
FourHertzSample FourHertzSample::read(ByteReader& in) {
  FourHertzSample s;
  s.leftNg = in.i16();
  s.rightNg = in.i16();
  s.leftNp = in.i16();
  s.rightNp = in.i16();
  s.nr = in.i16();
  s.leftQl = in.f32();
  s.rightQl = in.f32();
  s.leftEgt = in.i16();
  s.rightEgt = in.i16();
  s.clp = in.i16();
  return s;
}

// Must keep the read order: the two floats come right after nr and before the EGTs.
void FourHertzSample::write(ByteWriter& out) const {
  for (auto v : {leftNg, rightNg, leftNp, rightNp, nr}) out.i16(v);
  out.f32(leftQl);
  out.f32(rightQl);
  for (auto v : {leftEgt, rightEgt, clp}) out.i16(v);
}

// The time stamp takes 6 bytes, then 45 × 36 = 1620 and 180 × 24 = 4320, for 5946 bytes per
// window.
DataWindow DataWindow::read(ByteReader& in) {
  DataWindow w;
  w.time = LogTimeStamp::read(in);
  for (auto& s : w.oneHertz) s = OneHertzSample::read(in);
  for (auto& s : w.fourHertz) s = FourHertzSample::read(in);
  return w;
}

void DataWindow::write(ByteWriter& out) const {
  time.write(out);
  for (const auto& s : oneHertz) s.write(out);
  for (const auto& s : fourHertz) s.write(out);
}

DataLogRecord DataLogRecord::decode(std::span<const std::uint8_t> bytes) {
  ByteReader in(RecordBytes(bytes, kSize));
  DataLogRecord r;
  for (auto& w : r.window) w = DataWindow::read(in);
  return r;
}

Bytes DataLogRecord::encode() const {
  Bytes bytes;
  // Encoding always produces exactly kSize (11892) bytes, so reserving that amount avoids any
  // regrowth.
  bytes.reserve(kSize);
  ByteWriter out(bytes);
  for (const auto& w : window) w.write(out);
  return bytes;
}

}  // namespace tavo
