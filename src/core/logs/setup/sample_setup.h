#pragma once
// Realistic setup records for the demo, the simulated unit and tests.

#include <random>

#include "core/logs/setup/setup_record.h"

namespace tavo {

// An installed configuration: software part numbers, a setup ID, calibration codes and
// engine constants near the standard ones. Reproducible for a seed.
SetupRecord SampleSetupRecord(std::mt19937& random);

}  // namespace tavo
