#pragma once
// A unit's memory filled with generated logs: reproducible for a seed.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/unit/unit_log_store.h"

namespace tavo {

// Number of data, exceedance, fault and trend logs to generate (more than a type's capacity
// fills it and sets its wrap flag).
using UnitLogCounts = std::array<int, 4>;
inline constexpr UnitLogCounts kDefaultUnitLogCounts = {1, 3, 3, 5};

// The flight logs of `counts`, one cumulative and one setup log, all of one aircraft: every
// log with an aircraft number field carries `aircraft` (at most 8 characters), or when it is
// empty "N<seed mod 1000>MD".
UnitLogStore GenerateUnitLogs(std::uint32_t seed, const UnitLogCounts& counts = kDefaultUnitLogCounts,
                              std::string_view aircraft = {});

}  // namespace tavo
