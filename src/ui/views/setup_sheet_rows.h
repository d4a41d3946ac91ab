#pragma once
// The rows of setup sheet 1 that the display sheet and the edit sheet share: the installations
// and calibration codes, and the software part numbers, in the order shown (not stored).

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "core/logs/setup/engine_constants.h"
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

// The engine constants of sheet 2 (K2 to SCMGTT) or, with `doubles`, of sheet 3 (the ALT
// constants).
inline std::span<const EngineConstant> SheetConstants(bool doubles) {
  const std::span<const EngineConstant> all(kEngineConstants);
  return doubles ? all.subspan(kFloatConstantCount) : all.first(kFloatConstantCount);
}

// A constant's name on the sheets: the short name in its caption's brackets ("K2" of
// "Max Ng Norm (K2)"), or the whole caption ("SCQBI").
inline QString ConstantName(const char* caption) {
  const QString text = caption;
  const auto open = text.indexOf('(');
  return open < 0 ? text : text.mid(open + 1, text.indexOf(')') - open - 1);
}

}  // namespace tavo::ui
