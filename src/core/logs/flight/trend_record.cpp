/*
 * Converts an engine trend snapshot between its 78-byte layout and TrendRecord. decode and encode
 * walk the same field order: time, side, serial, time since overhaul, five floats, nine 16-bit
 * values, then four floats, grouped by type.
 */
#include "core/logs/flight/trend_record.h"

#include "core/logs/flight/record_bytes.h"

namespace tavo {

TrendRecord TrendRecord::decode(std::span<const std::uint8_t> bytes) {
  ByteReader in(RecordBytes(bytes, kSize));
  TrendRecord r;
  r.time = LogTimeStamp::read(in);
  r.engineSide = in.i16();
  r.engineSerial = in.text(12);
  r.engineTso = in.i32();
  // The order within each group is the file layout and must match the same group in encode.
  for (auto* f : {&r.np, &r.t1, &r.torque, &r.ng, &r.egt}) *f = in.f32();
  for (auto* v : {&r.eop, &r.eot, &r.nr, &r.xop, &r.xot, &r.hop1, &r.hop2, &r.pressureAltitude, &r.oat})
    *v = in.i16();
  for (auto* f : {&r.ngMargin, &r.egtMargin, &r.k3, &r.k6}) *f = in.f32();
  return r;
}

Bytes TrendRecord::encode() const {
  Bytes bytes;
  bytes.reserve(kSize);
  ByteWriter out(bytes);
  time.write(out);
  out.i16(engineSide);
  out.text(engineSerial, 12);
  out.i32(engineTso);
  for (auto f : {np, t1, torque, ng, egt}) out.f32(f);
  for (auto v : {eop, eot, nr, xop, xot, hop1, hop2, pressureAltitude, oat}) out.i16(v);
  for (auto f : {ngMargin, egtMargin, k3, k6}) out.f32(f);
  return bytes;
}

}  // namespace tavo
