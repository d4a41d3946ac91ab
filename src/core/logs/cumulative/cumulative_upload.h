#pragma once
// cum.up: the current cumulative record as the upload file of the current aircraft.

#include "core/files/safe_file.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/shell/program_state.h"

namespace tavo {

// Writes all 346 bytes of `record` (reserved fields as they are) to AircraftDir's
// HUSK\CUM\cum.up and records the path in CumulativeLogPath. A failure leaves any previous
// cum.up as it was.
FileWriteResult WriteCumulativeUpload(ProgramState& state, const CumulativeRecord& record);

}  // namespace tavo
