/*
 * Converts exceedance records to and from their 72-byte layout: two code bytes, two unused bytes,
 * three 12-character text fields, a time stamp, and thirteen 16-bit values. encode writes the same
 * fields in the same order that decode reads them.
 */
#include "core/logs/flight/exceedance_record.h"

#include "core/logs/flight/record_bytes.h"

namespace tavo {

ExceedanceRecord ExceedanceRecord::decode(std::span<const std::uint8_t> bytes) {
  // 1 + 1 + 2 + 3 × 12 + 6 (time stamp) + 13 × 2 = 72 bytes, ExceedanceRecord::kSize.
  ByteReader in(RecordBytes(bytes, kSize));
  ExceedanceRecord r;
  r.typeCode = in.u8();
  r.dataLogFileNumber = in.u8();
  r.unused = {in.u8(), in.u8()};
  r.aircraftNumber = in.text(12);
  r.leftEngineSerial = in.text(12);
  r.rightEngineSerial = in.text(12);
  r.time = LogTimeStamp::read(in);
  // Peak, then time to peak, then pairs of time-above and time-to values, then the four
  // thresholds. encode lists these in the same order, and changing one list without the other
  // shifts every later field.
  for (auto* field : {&r.peak, &r.timeToPeak, &r.timeAboveThreshold1, &r.timeToThreshold2,
                      &r.timeAboveThreshold2, &r.timeToThreshold3, &r.timeAboveThreshold3,
                      &r.timeToThreshold4, &r.timeAboveThreshold4, &r.threshold1, &r.threshold2,
                      &r.threshold3, &r.threshold4})
    *field = in.i16();
  return r;
}

Bytes ExceedanceRecord::encode() const {
  Bytes bytes;
  bytes.reserve(kSize);
  ByteWriter out(bytes);
  out.u8(typeCode);
  out.u8(dataLogFileNumber);
  // The two unused bytes go back out unchanged.
  for (auto b : unused) out.u8(b);
  out.text(aircraftNumber, 12);
  out.text(leftEngineSerial, 12);
  out.text(rightEngineSerial, 12);
  time.write(out);
  for (auto v : {peak, timeToPeak, timeAboveThreshold1, timeToThreshold2, timeAboveThreshold2,
                 timeToThreshold3, timeAboveThreshold3, timeToThreshold4, timeAboveThreshold4,
                 threshold1, threshold2, threshold3, threshold4})
    out.i16(v);
  return bytes;
}

}  // namespace tavo
