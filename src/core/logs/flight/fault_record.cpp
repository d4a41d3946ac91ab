/*
 * Converts a fault log between its fixed 72-byte layout and FaultRecord: the time stamp, three
 * 12-character texts, then fifteen 16-bit words. decode and encode must list the fields in the
 * same order, since nothing else ties a field to its offset.
 */
#include "core/logs/flight/fault_record.h"

#include "core/logs/flight/record_bytes.h"

namespace tavo {

FaultRecord FaultRecord::decode(std::span<const std::uint8_t> bytes) {
  // RecordBytes throws std::length_error for fewer than kSize bytes and drops any extra, so the
  // reader sees only this record.
  ByteReader in(RecordBytes(bytes, kSize));
  FaultRecord r;
  r.time = LogTimeStamp::read(in);
  r.aircraftNumber = in.text(12);
  r.leftEngineSerial = in.text(12);
  r.rightEngineSerial = in.text(12);
  // This is the file order, with left and right words alternating, not the view order of
  // kFaultWords; encode lists the same sequence.
  for (auto* word : {&r.aircraftFault, &r.tavoFault1, &r.tavoFault2, &r.bmsFault, &r.sensorFault,
                     &r.leftDscwd1, &r.rightDscwd1, &r.leftNcfur1, &r.rightNcfur1, &r.leftNcfur2,
                     &r.rightNcfur2, &r.leftNcfur3, &r.rightNcfur3, &r.leftCfur1, &r.rightCfur1})
    *word = in.u16();
  return r;
}

Bytes FaultRecord::encode() const {
  Bytes bytes;
  bytes.reserve(kSize);
  ByteWriter out(bytes);
  time.write(out);
  out.text(aircraftNumber, 12);
  out.text(leftEngineSerial, 12);
  out.text(rightEngineSerial, 12);
  for (auto w : {aircraftFault, tavoFault1, tavoFault2, bmsFault, sensorFault, leftDscwd1, rightDscwd1,
                 leftNcfur1, rightNcfur1, leftNcfur2, rightNcfur2, leftNcfur3, rightNcfur3, leftCfur1,
                 rightCfur1})
    out.u16(w);
  return bytes;
}

}  // namespace tavo
