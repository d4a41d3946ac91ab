#pragma once
// Realistic cumulative records for the demo, the simulated unit and tests.

#include <random>

#include "core/logs/cumulative/cumulative_record.h"

namespace tavo {

// A plausible aircraft history: serials like "PCE-KA0123", flight times of some thousand
// hours, module times since new at least their times since overhaul. Reproducible for a seed.
CumulativeRecord SampleCumulativeRecord(std::mt19937& random);

}  // namespace tavo
