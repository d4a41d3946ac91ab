// The log history at fleet scale: a store holding ten years of a 50-aircraft fleet (about
// 1.1 million records, see fleet_history.h), then
//   - importing a fully loaded unit's download (5 data, 100 exceedance, 100 fault, 100 trend
//     logs, cumulative, setup) from its files, store opening included;
//   - listing one aircraft's whole trend history (about 20,000 trend logs), decoded;
// and the store's size on disk.
//
// bench_history_store [STORE_FILE]   (default: <temp>/tavo-bench-history/fleet-2.sqlite)

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "fleet_history.h"
#include "core/history/history_import.h"
#include "core/history/history_queries.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"

namespace fs = std::filesystem;
using namespace tavo;
using namespace tavo::bench;

namespace {

// Wall time and this process's processor time of one run, in ms: on a busy shared machine
// the second shows what the run itself costs.
template <class Run>
std::pair<double, double> WallAndProcessor(Run run) {
  const std::clock_t started = std::clock();
  const double wall = bench::Milliseconds(run);
  return {wall, (std::clock() - started) * 1000.0 / CLOCKS_PER_SEC};
}

std::uintmax_t SizeOnDisk(const fs::path& store) {
  std::uintmax_t size = 0;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ec;
    const auto one = fs::file_size(store.string() + suffix, ec);
    if (!ec) size += one;
  }
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path storePath =
      argc > 1 ? fs::path(argv[1]) : bench::DefaultFleetHistoryPath();
  bench::EnsureFleetHistory(storePath);
  const std::size_t fleetRecords = static_cast<std::size_t>(kAircraft) *
      (kTrendPerAircraft + kExceedancePerAircraft + kFaultPerAircraft + kDataPerAircraft + 2 * kCumulativeAndSetupPerAircraft);

  // Five downloads of a fully loaded unit into aircraft F001, each with logs not yet stored.
  std::vector<double> importTimes, importProcessor;
  std::size_t added = 0;
  for (int run = 0; run < 5; ++run) {
    const fs::path aircraftDir = storePath.parent_path() / ("download-" + std::to_string(run)) / "F001";
    fs::remove_all(aircraftDir);
    WriteSampleLogsToAircraft(GenerateSampleLogs(static_cast<std::uint32_t>(std::random_device{}()), {5, 100, 100, 100}),
                              aircraftDir);
    const auto files = AircraftLogFiles(aircraftDir);
    const auto [wall, processor] = WallAndProcessor([&] {
      auto store = OpenSqliteHistoryStore(storePath);
      added += ImportLogFiles(*store, "F001", files).counts.added;
    });
    importTimes.push_back(wall);
    importProcessor.push_back(processor);
    fs::remove_all(aircraftDir.parent_path());
  }

  auto store = OpenSqliteHistoryStore(storePath);
  std::vector<double> listTimes, listProcessor;
  std::size_t listed = 0;
  for (int run = 0; run < 7; ++run) {
    const auto [wall, processor] = WallAndProcessor([&] { listed = TrendHistory(*store, "F002").size(); });
    listTimes.push_back(wall);
    listProcessor.push_back(processor);
  }

  std::printf("store: %s, about %zu records (%d aircraft)\n", storePath.c_str(), fleetRecords, kAircraft);
  std::printf("import of a fully loaded unit's download (%zu logs per run, store opened each time): median %.1f ms "
              "(processor %.1f ms), slowest %.1f ms (target < 100 ms)\n",
              added / importTimes.size(), bench::Median(importTimes), bench::Median(importProcessor),
              *std::max_element(importTimes.begin(), importTimes.end()));
  std::printf("list one aircraft's trend history (%zu trend logs, decoded): median %.1f ms (processor %.1f ms), "
              "fastest %.1f ms (target < 50 ms)\n",
              listed, bench::Median(listTimes), bench::Median(listProcessor),
              *std::min_element(listTimes.begin(), listTimes.end()));
  std::printf("store size on disk: %.1f MB\n", SizeOnDisk(storePath) / 1e6);
  return 0;
}
