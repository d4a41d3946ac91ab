/*
 * Builds a sample setup record from a caller's random engine. Values are drawn through the
 * standard distributions. The engine constants start from the defaults of a new setup log and are
 * varied a little around them, with some replaced by fresh draws in fixed ranges. The record's
 * fields are drawn in stored order, and each engine takes its draws in turn.
 */
#include "core/logs/setup/sample_setup.h"

#include <cstdio>
#include <string>

#include "core/logs/common/field_format.h"

#include "core/logs/setup/new_setup_log.h"

namespace tavo {
namespace {

int Uniform(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// Scales a constant by up to +/- `spread` (a fraction of itself).
double Vary(std::mt19937& random, double value, double spread) {
  // The change is multiplicative, so a zero stays zero. For example, 721.2 with a spread of 0.02
  // lands between 706.776 and 735.624.
  return value * (1.0 + std::uniform_real_distribution<double>(-spread, spread)(random));
}

std::string PartNumber(std::mt19937& random, int family) {
  char text[16];
  // Produces "900<family>-<4 digits>-<2 digits>", for example "9001-4321-07". That is exactly 12
  // characters, which fits the 16-byte buffer with its NUL.
  std::snprintf(text, sizeof text, "900%d-%04d-%02d", family, Uniform(random, 1000, 9999),
                Uniform(random, 1, 19));
  return text;
}

EngineSetup SampleEngine(std::mt19937& random) {
  EngineSetup e = DefaultEngineSetup();
  e.k2 = static_cast<float>(Vary(random, e.k2, 0.02));
  // K3 is drawn in tenths, from 0.0 to 3.0. K6 is drawn in tenths from 0.0 to 5.0.
  e.k3 = static_cast<float>(Uniform(random, 0, 30) / 10.0);
  e.k5 = static_cast<float>(Vary(random, e.k5, 0.02));
  e.k6 = static_cast<float>(Uniform(random, 0, 50) / 10.0);
  e.k8 = static_cast<float>(Vary(random, e.k8, 0.2));
  e.k9 = static_cast<float>(Vary(random, e.k9, 0.2));
  e.scqbi = static_cast<float>(Uniform(random, -30, 30) / 10.0);
  // SCQGI is drawn in hundredths, from 0.90 to 1.05.
  e.scqgi = static_cast<float>(Uniform(random, 90, 105) / 100.0);
  e.scmgtt = static_cast<float>(Uniform(random, -5, 40));
  // C1..C4 and Q3 are not in this list and keep their defaults of 0.
  for (double* c : {&e.a1, &e.a2, &e.a3, &e.a4, &e.b1, &e.b2, &e.b3, &e.b4, &e.d1, &e.d2, &e.d3,
                    &e.d4, &e.q1, &e.q2})
    *c = Vary(random, *c, 0.01);
  return e;
}

}  // namespace

SetupRecord SampleSetupRecord(std::mt19937& random) {
  SetupRecord r;
  r.aircraftNumber =
      FixedWidth("N9" + std::to_string(Uniform(random, 10, 99)) + "MD", SetupRecord::kTextWidth);
  r.reservedText.fill(std::string(SetupRecord::kTextWidth, 'X'));
  r.operationalSoftwarePartNumber = PartNumber(random, 1);
  r.maintenanceSoftwarePartNumber = PartNumber(random, 2);
  r.bmsopSoftwarePartNumber = PartNumber(random, 3);
  r.bmsbpSoftwarePartNumber = PartNumber(random, 4);
  r.bmsbmSoftwarePartNumber = PartNumber(random, 5);
  r.topLevelSoftwarePartNumber = PartNumber(random, 0);
  // Each engine is drawn separately, the left one first, because a braced list is evaluated left
  // to right.
  r.engines = {SampleEngine(random), SampleEngine(random)};
  // The year runs from 0 to 25, the day stops at 28, and the other fields span their full ranges.
  r.configChangeTimeStamp = {static_cast<std::uint8_t>(Uniform(random, 0, 25)),
                             static_cast<std::uint8_t>(Uniform(random, 1, 12)),
                             static_cast<std::uint8_t>(Uniform(random, 1, 28)),
                             static_cast<std::uint8_t>(Uniform(random, 0, 23)),
                             static_cast<std::uint8_t>(Uniform(random, 0, 59)),
                             static_cast<std::uint8_t>(Uniform(random, 0, 59))};
  r.setupId = "SU" + std::to_string(Uniform(random, 100000, 999999));  // exactly 8 characters
  r.hookWeightCalibrationCode = static_cast<std::int16_t>(Uniform(random, 6000, 7000));
  // The three installation flags are each 0 or 1.
  r.ipsInstallation = static_cast<std::int16_t>(Uniform(random, 0, 1));
  r.heatDefogInstallation = static_cast<std::int16_t>(Uniform(random, 0, 1));
  r.rotorBrakeInstallation = static_cast<std::int16_t>(Uniform(random, 0, 1));
  r.fwdFuelProbeCalibrationCode = static_cast<std::int16_t>(Uniform(random, 0, 15));
  r.aftFuelProbeCalibrationCode = static_cast<std::int16_t>(Uniform(random, 0, 15));
  return r;
}

}  // namespace tavo
