#pragma once
// The rows of setup sheet 1 that the display sheet and the edit sheet share: the installations
// and calibration codes, and the software part numbers, in the order shown (not stored).

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/logs/setup/setup_record.h"

namespace tavo::ui {

// Value label names and captions.
inline constexpr std::array<std::pair<const char*, const char*>, 6> kInstallationRows{{
    {"IpsInstallation", "IPS Installation"},
    {"HeatDefogInstallation", "Heat/Defog Instalation"},
    {"RotorBrakeInstallation", "Rotor Brake  Installation"},
    {"FwdFuelProbeCode", "Fwd Fuel Probe Calibration Code"},
    {"AftFuelProbeCode", "Aft Fuel Probe Calibration Code"},
    {"HookWeightCode", "Hook Weight Calibration Code"},
}};

inline constexpr std::array<std::pair<const char*, const char*>, 6> kPartNumberRows{{
    {"TopLevelPartNumber", "Top Level Software Part Number"},
    {"OperationalPartNumber", "Operational Software Part Number"},
    {"MaintenancePartNumber", "Maintenance Software Part Number"},
    {"BmsopPartNumber", "BMSOP Software Part Number"},
    {"BmsbpPartNumber", "BMSBP Software Part Number"},
    {"BmsbmPartNumber", "BMSBM Software Part Number"},
}};

// The values of kInstallationRows and kPartNumberRows, row for row.
inline std::array<std::int16_t, 6> InstallationValues(const SetupRecord& r) {
  return {r.ipsInstallation,          r.heatDefogInstallation,       r.rotorBrakeInstallation,
          r.fwdFuelProbeCalibrationCode, r.aftFuelProbeCalibrationCode, r.hookWeightCalibrationCode};
}

inline std::array<const std::string*, 6> PartNumberValues(const SetupRecord& r) {
  return {&r.topLevelSoftwarePartNumber, &r.operationalSoftwarePartNumber, &r.maintenanceSoftwarePartNumber,
          &r.bmsopSoftwarePartNumber,    &r.bmsbpSoftwarePartNumber,       &r.bmsbmSoftwarePartNumber};
}

}  // namespace tavo::ui
