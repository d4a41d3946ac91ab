#pragma once
// The values of a setup log created on the ground.

#include "core/logs/setup/setup_record.h"

namespace tavo {

// The engine constants a new setup log starts with (the same for both engines).
EngineSetup DefaultEngineSetup();

// Blank markers in every text field, change time Aug 31 1995 2:59:59, hook weight code 6667,
// IPS, heat/defog and rotor brake installed, fuel probe codes 0, default engine constants.
SetupRecord NewSetupRecord();

}  // namespace tavo
