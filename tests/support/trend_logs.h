#pragma once
// Trend logs for the tests of the charts, the fleet overview and the history: one engine's log
// with the fields they read, the rest left at zero.

#include <cstdint>
#include <string>

#include "core/logs/flight/trend_record.h"

namespace tavo::test {

// Engine `side` (0 left, 1 right) at `time`, with the engine's time since overhaul in
// hundredths of an hour, its Ng and EGT performance margins and its serial number (padded to
// the field's 12 characters).
inline TrendRecord EngineTrendLog(int side, const LogTimeStamp& time, std::int32_t tsoHundredths, float ngMargin,
                                  float egtMargin, std::string serial = "PCE-9") {
  TrendRecord r;
  r.time = time;
  r.engineSide = static_cast<std::int16_t>(side);
  serial.resize(12, ' ');
  r.engineSerial = std::move(serial);
  r.engineTso = tsoHundredths;
  r.ngMargin = ngMargin;
  r.egtMargin = egtMargin;
  return r;
}

}  // namespace tavo::test
