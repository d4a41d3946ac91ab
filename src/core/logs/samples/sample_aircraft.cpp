/*
 * Gives every exceedance and fault log, and the cumulative and setup records, the same aircraft
 * number, fitted to a 12-character field.
 */
#include "core/logs/samples/sample_aircraft.h"

#include <string>

#include "core/logs/common/field_format.h"

namespace tavo {

void SetSampleAircraft(SampleLogs& logs, std::string_view aircraft) {
  const std::string field = FixedWidth(aircraft, 12);
  for (auto& log : logs.xcd) log.aircraftNumber = field;
  for (auto& log : logs.fault) log.aircraftNumber = field;
  logs.cumulative.aircraftNumber = field;
  logs.setup.aircraftNumber = field;
}

}  // namespace tavo
