/*
 * Derives the text time that a record is stored and sorted under. It decodes the record with its
 * kind's decoder and formats the one stamp that kind carries. An invalid stamp becomes empty text,
 * which the SQLite store binds as NULL.
 */
#include "core/history/record_time.h"

#include "core/logs/common/iso_date_time.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/setup/setup_record.h"

namespace tavo {

std::string StampText(const LogTimeStamp& stamp) {
  return IsValidLogDateTime(stamp) ? IsoDateTime(stamp) : std::string();
}

// Each case decodes the whole record just to read one stamp. The bytes must be the kind's record
// size, which importAll checks before calling. A value outside the six kinds falls through to
// empty text.
std::string RecordedAt(LogKind kind, const Bytes& bytes) {
  switch (kind) {
    case LogKind::Data:
      return StampText(DataLogRecord::decode(bytes).window[0].time);
    case LogKind::Exceedance:
      return StampText(ExceedanceRecord::decode(bytes).time);
    case LogKind::Fault:
      return StampText(FaultRecord::decode(bytes).time);
    case LogKind::Trend:
      return StampText(TrendRecord::decode(bytes).time);
    case LogKind::Cumulative:
      return StampText(CumulativeRecord::decode(bytes).timeStamp);
    case LogKind::Setup:
      return StampText(SetupRecord::decode(bytes).configChangeTimeStamp);
  }
  return {};
}

}  // namespace tavo
