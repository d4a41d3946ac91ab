#include "core/unit/generated_unit_logs.h"

#include <random>

#include "core/logs/cumulative/sample_cumulative.h"
#include "core/logs/setup/sample_setup.h"

namespace tavo {

UnitLogStore GenerateUnitLogs(std::uint32_t seed, const UnitLogCounts& counts) {
  std::mt19937 random(seed);
  UnitLogStore store;
  for (int type = 0; type < 4; ++type) {
    for (int n = 0; n < counts[type]; ++n) {
      UnitLogStore::Log log(UnitRecordSize(type));
      for (auto& b : log) b = static_cast<std::uint8_t>(random());
      store.add(type, std::move(log));
    }
  }
  store.add(4, SampleCumulativeRecord(random).encode());
  store.add(5, SampleSetupRecord(random).encode());
  return store;
}

}  // namespace tavo
