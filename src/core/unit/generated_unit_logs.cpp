/*
 * Fills a UnitLogStore from seeded sample logs. The four flight counts go to GenerateSampleLogs,
 * every log is stamped with one aircraft number, and each record is encoded and added under its
 * type: 0 to 3 for flight logs, then one cumulative (4) and one setup (5).
 */
#include "core/unit/generated_unit_logs.h"

#include <string>

#include "core/logs/samples/sample_aircraft.h"

namespace tavo {

namespace {
// Adds in order, so past a type's capacity the store keeps the newest.
template <class Record>
void AddAll(UnitLogStore& store, int type, const std::vector<Record>& records) {
  for (const auto& record : records) store.add(type, record.encode());
}
}  // namespace

UnitLogStore GenerateUnitLogs(std::uint32_t seed, const UnitLogCounts& counts, std::string_view aircraft) {
  SampleLogs logs = GenerateSampleLogs(seed, {counts[0], counts[1], counts[2], counts[3]});
  // Without a number given, one the seed picks.
  SetSampleAircraft(logs, aircraft.empty() ? "N" + std::to_string(seed % 1000) + "MD" : std::string(aircraft));
  UnitLogStore store;
  AddAll(store, 0, logs.data);
  AddAll(store, 1, logs.xcd);
  AddAll(store, 2, logs.fault);
  AddAll(store, 3, logs.trend);
  store.add(4, logs.cumulative.encode());
  store.add(5, logs.setup.encode());
  return store;
}

}  // namespace tavo
