/*
 * Builds the record a new cumulative log starts from.
 */
#include "core/logs/cumulative/new_cumulative_log.h"

namespace tavo {

CumulativeRecord NewCumulativeRecord() {
  // Twelve Xs fill each serial and reserved text, while the aircraft number is eight Xs and four
  // blanks.
  const std::string marker(CumulativeRecord::kTextWidth, 'X');
  CumulativeRecord r;
  r.timeStamp = {96, 1, 1, 1, 59, 59};
  r.aircraftNumber = "XXXXXXXX    ";
  for (auto* pair : {&r.engineSerial, &r.gearBoxSerial, &r.powerModuleSerial, &r.impellerSerial,
                     &r.diskCompTurbSerial, &r.diskPowerTurbSerial})
    pair->fill(marker);
  r.reservedText.fill(marker);
  return r;
}

}  // namespace tavo
