#pragma once
// The fifteen fault words of a fault log in the order the view shows them, with their short
// names (the history's listing and store) and their CSV column captions.

#include <array>
#include <cstdint>
#include <string>

#include "core/logs/flight/fault_record.h"

namespace tavo {

struct FaultWord {
  const char* name;    // "TAVO Fault1", "Left DSCWD1"
  const char* column;  // "TAVO Fault1 (bits)", "Left EEC DSCWD1 (bits)"
  std::uint16_t FaultRecord::*field;
};

inline constexpr std::array<FaultWord, 15> kFaultWords = {{
    {"TAVO Fault1", "TAVO Fault1 (bits)", &FaultRecord::tavoFault1},
    {"TAVO Fault2", "TAVO Fault2 (bits)", &FaultRecord::tavoFault2},
    {"Aircraft Fault", "Aircraft Fault (bits)", &FaultRecord::aircraftFault},
    {"Sensor Fault", "Sensor Fault (bits)", &FaultRecord::sensorFault},
    {"BMS Fault", "BMS Fault (bits)", &FaultRecord::bmsFault},
    {"Left DSCWD1", "Left EEC DSCWD1 (bits)", &FaultRecord::leftDscwd1},
    {"Left NCFUR1", "Left EEC NCFUR1 (bits)", &FaultRecord::leftNcfur1},
    {"Left NCFUR2", "Left EEC NCFUR2 (bits)", &FaultRecord::leftNcfur2},
    {"Left NCFUR3", "Left EEC NCFUR3 (bits)", &FaultRecord::leftNcfur3},
    {"Left CFUR1", "Left EEC CFUR1 (bits)", &FaultRecord::leftCfur1},
    {"Right DSCWD1", "Right EEC DSCWD1 (bits)", &FaultRecord::rightDscwd1},
    {"Right NCFUR1", "Right EEC NCFUR1 (bits)", &FaultRecord::rightNcfur1},
    {"Right NCFUR2", "Right EEC NCFUR2 (bits)", &FaultRecord::rightNcfur2},
    {"Right NCFUR3", "Right EEC NCFUR3 (bits)", &FaultRecord::rightNcfur3},
    {"Right CFUR1", "Right EEC CFUR1 (bits)", &FaultRecord::rightCfur1},
}};

// A word's set bits as the view shows them, "1 3 16"; "0" for none.
std::string SetBitNumbers(std::uint16_t word);

}  // namespace tavo
