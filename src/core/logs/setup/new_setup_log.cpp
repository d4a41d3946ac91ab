/*
 * Supplies the values of a freshly created setup log. One default set of engine constants serves
 * both engines. The record fills every text field with 'X' markers and sets fixed codes and a
 * fixed change time. Both functions are also the starting point for the sample setup records.
 */
#include "core/logs/setup/new_setup_log.h"

namespace tavo {

EngineSetup DefaultEngineSetup() {
  EngineSetup e;
  e.k2 = 91.1f;
  e.k3 = 0.0f;
  e.k5 = 721.2f;
  e.k6 = 0.0f;
  e.k8 = -0.01f;
  e.k9 = -0.1037f;
  e.scqbi = 0.0f;
  e.scqgi = 0.0f;  // outside its entry range; kept unless the user edits it
  e.scmgtt = 0.0f;
  e.a1 = 1150.0;
  e.a2 = -46.604;
  e.a3 = 0.61333;
  e.a4 = -0.0022967;
  e.b1 = 10.502;
  e.b2 = -0.72932;
  e.b3 = 0.0020525;
  e.b4 = -0.00000706;
  // All four C constants start at zero.
  e.c1 = e.c2 = e.c3 = e.c4 = 0.0;
  e.d1 = -5.5556;
  e.d2 = 10.891;
  e.d3 = -0.22256;
  e.d4 = 0.0011441;
  e.q1 = 0.0032835;
  e.q2 = 6.317572;
  e.q3 = 0.0;
  return e;
}

SetupRecord NewSetupRecord() {
  // The marker is 12 'X' characters, which fills a text field exactly.
  const std::string marker(SetupRecord::kTextWidth, 'X');
  SetupRecord r;
  r.aircraftNumber = marker;
  r.reservedText.fill(marker);
  for (std::string* part : {&r.operationalSoftwarePartNumber, &r.maintenanceSoftwarePartNumber,
                            &r.bmsopSoftwarePartNumber, &r.bmsbpSoftwarePartNumber,
                            &r.bmsbmSoftwarePartNumber, &r.topLevelSoftwarePartNumber})
    *part = marker;
  // Both engines get identical defaults, as a fresh copy each.
  r.engines = {DefaultEngineSetup(), DefaultEngineSetup()};
  // The fields are year 95, month 8, day 31, 2:59:59. The fuel probe codes are not set here and
  // keep their member default of 0.
  r.configChangeTimeStamp = {95, 8, 31, 2, 59, 59};
  r.setupId = std::string(SetupRecord::kSetupIdWidth, 'X');
  r.hookWeightCalibrationCode = 6667;
  r.ipsInstallation = 1;
  r.heatDefogInstallation = 1;
  r.rotorBrakeInstallation = 1;
  return r;
}

}  // namespace tavo
