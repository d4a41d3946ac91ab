#pragma once
// Sample logs of one named aircraft, as a unit of that aircraft would have recorded them.

#include <string_view>

#include "core/logs/samples/sample_logs.h"

namespace tavo {

// Puts `aircraft` into every log with an aircraft number field (exceedance, fault,
// cumulative, setup).
void SetSampleAircraft(SampleLogs& logs, std::string_view aircraft);

}  // namespace tavo
