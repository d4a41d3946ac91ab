#pragma once
// setup.up: the current setup record as the upload file of the current aircraft.

#include "core/files/safe_file.h"
#include "core/logs/setup/setup_record.h"
#include "core/shell/program_state.h"

namespace tavo {

// Writes all 630 bytes of `record` (reserved fields as they are) to AircraftDir's
// HUSK\SETUP\setup.up and records the path in SetupLogPath. A failure leaves any previous
// setup.up as it was.
FileWriteResult WriteSetupUpload(ProgramState& state, const SetupRecord& record);

}  // namespace tavo
