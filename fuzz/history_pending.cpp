// The note of aircraft whose logs are still to go into the history, "history.pending". The
// input is the note's bytes: the aircraft directories it names are read from them and
// imported again into a history store kept in memory, as the retry at start-up does (one
// aircraft of the sandbox holds logs). A working store takes every import, and an aircraft
// named with logs on disk is in the history after it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/samples/sample_logs.h"
#include "fuzz_sandbox.h"

namespace tavo::fuzz {
namespace {

struct Setting {
  Setting() {
    ProgramState program;
    program.setProgramDirectory(FuzzSandbox::instance().freshProgramDir());
    const fs::path aircraftDir = program.AircraftDbRoot / "N1";
    WriteSampleLogsToAircraft(GenerateSampleLogs(3, {1, 2, 2, 2}), aircraftDir);
    namesOfAircraft = {aircraftDir.string(), fs::relative(aircraftDir).string()};
  }
  std::unique_ptr<HistoryStore> store = OpenMemoryHistoryStore("/history.sqlite");
  // The aircraft's directory as the program notes it, and from the working directory.
  std::vector<std::string> namesOfAircraft;
};

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  static const Setting setting;
  const std::vector<std::string> noted =
      PendingAircraftOf(std::string_view(reinterpret_cast<const char*>(data), size));
  Require(ImportPendingAircraft(*setting.store, noted).empty(), "an import into a working store failed");
  for (const std::string& dir : noted)
    if (std::ranges::find(setting.namesOfAircraft, dir) != setting.namesOfAircraft.end())
      Require(HoldsAny(setting.store->countsByKind("N1")), "a noted aircraft's logs are not in the history");
  return 0;
}
