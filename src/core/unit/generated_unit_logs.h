#pragma once
// A unit's memory filled with generated logs: reproducible for a seed.

#include <array>
#include <cstdint>

#include "core/unit/unit_log_store.h"

namespace tavo {

// Number of data, exceedance, fault and trend logs to generate (more than a type's capacity
// fills it and sets its wrap flag).
using UnitLogCounts = std::array<int, 4>;
inline constexpr UnitLogCounts kDefaultUnitLogCounts = {1, 3, 3, 5};

// The flight logs of `counts`, one cumulative and one setup log.
UnitLogStore GenerateUnitLogs(std::uint32_t seed, const UnitLogCounts& counts = kDefaultUnitLogCounts);

}  // namespace tavo
