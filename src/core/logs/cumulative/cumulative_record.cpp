/*
 * Decodes and encodes the 346-byte cumulative record and its two 50-byte engine blocks. decode and
 * encode walk the fields in one fixed order: time stamp, aircraft number, six serial pairs, six
 * reserved texts, aircraft totals, then left and right engine. EngineCumulative::read and write
 * mirror each other field by field. Changing the order in one place without the other breaks the
 * match between what is read and what is written.
 */
#include "core/logs/cumulative/cumulative_record.h"

#include <stdexcept>

namespace tavo {

// The 50 bytes are eleven 2-byte fields (22 bytes) and seven 4-byte fields (28 bytes), read in
// stored order.
EngineCumulative EngineCumulative::read(ByteReader& in) {
  EngineCumulative e;
  e.gearBoxSsoCount = in.i16();
  e.gearBoxFsoCount = in.i16();
  e.gearBoxTsoTime = in.i32();
  e.gearBoxReserved = in.i16();
  e.gearBoxTsnTime = in.i32();
  e.powerModuleSsoCount = in.i16();
  e.powerModuleFsoCount = in.i16();
  e.powerModuleTsoTime = in.i32();
  e.powerModuleReserved = in.i16();
  e.powerModuleTsnTime = in.i32();
  e.oeiExcrunCount = in.i16();
  e.oeiTotalTime = in.i16();
  e.impellerCycles = in.i16();
  e.impellerHours = in.i32();
  e.diskCompTurbCycles = in.i16();
  e.diskCompTurbHours = in.i32();
  e.diskPowerTurbCycles = in.i16();
  e.diskPowerTurbHours = in.i32();
  return e;
}

void EngineCumulative::write(ByteWriter& out) const {
  out.i16(gearBoxSsoCount);
  out.i16(gearBoxFsoCount);
  out.i32(gearBoxTsoTime);
  out.i16(gearBoxReserved);
  out.i32(gearBoxTsnTime);
  out.i16(powerModuleSsoCount);
  out.i16(powerModuleFsoCount);
  out.i32(powerModuleTsoTime);
  out.i16(powerModuleReserved);
  out.i32(powerModuleTsnTime);
  out.i16(oeiExcrunCount);
  out.i16(oeiTotalTime);
  out.i16(impellerCycles);
  out.i32(impellerHours);
  out.i16(diskCompTurbCycles);
  out.i32(diskCompTurbHours);
  out.i16(diskPowerTurbCycles);
  out.i32(diskPowerTurbHours);
}

CumulativeRecord CumulativeRecord::decode(std::span<const std::uint8_t> bytes) {
  // Only the first kSize bytes are read, so longer input is accepted and its extra bytes are
  // ignored.
  if (bytes.size() < kSize) throw std::invalid_argument("cumulative record needs 346 bytes");
  ByteReader in(bytes);
  CumulativeRecord r;
  r.timeStamp = LogTimeStamp::read(in);
  // The size adds up as 346 = 6 time stamp + 12 aircraft number + 144 serials (12 texts of 12) +
  // 72 reserved + 12 aircraft totals + 100 for two engines.
  r.aircraftNumber = in.text(kTextWidth);
  // The serials are stored left, right for each part in turn.
  for (auto* pair : {&r.engineSerial, &r.gearBoxSerial, &r.powerModuleSerial, &r.impellerSerial,
                     &r.diskCompTurbSerial, &r.diskPowerTurbSerial})
    for (auto& serial : *pair) serial = in.text(kTextWidth);
  for (auto& text : r.reservedText) text = in.text(kTextWidth);
  r.numberOfFlights = in.i16();
  r.totalFlightTime = in.i32();
  r.lastFlightTime = in.i32();
  r.chipBurnCount = in.i16();
  for (auto& engine : r.engines) engine = EngineCumulative::read(in);
  return r;
}

Bytes CumulativeRecord::encode() const {
  Bytes bytes;
  bytes.reserve(kSize);
  ByteWriter out(bytes);
  timeStamp.write(out);
  out.text(aircraftNumber, kTextWidth);
  for (const auto* pair : {&engineSerial, &gearBoxSerial, &powerModuleSerial, &impellerSerial,
                           &diskCompTurbSerial, &diskPowerTurbSerial})
    for (const auto& serial : *pair) out.text(serial, kTextWidth);
  for (const auto& text : reservedText) out.text(text, kTextWidth);
  out.i16(numberOfFlights);
  out.i32(totalFlightTime);
  out.i32(lastFlightTime);
  out.i16(chipBurnCount);
  // The left engine is written before the right, as decode reads them.
  for (const auto& engine : engines) engine.write(out);
  return bytes;
}

}  // namespace tavo
