// The note of aircraft whose logs are still to go into the history, "history.pending". The
// input is the note's bytes: the aircraft its lines name are imported again into a history
// store kept in memory, as the retry at start-up does. The retry reads only aircraft
// directories of the program's database, which here is the sandbox's, on a memory file
// system: one aircraft holding a few logs. A working store takes every import, nothing stays
// noted, a line ending in that aircraft's name brings its logs into the history, and no
// other aircraft ever gets there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/samples/sample_logs.h"
#include "fuzz_sandbox.h"

namespace tavo::fuzz {
namespace {

// Lines taken per input: each is handled alone, so a few show every path, while a note of a
// thousand lines would spend the run on repeats.
constexpr std::size_t kMostLines = 16;

struct Setting {
  Setting() {
    ProgramState program;
    program.setProgramDirectory(FuzzSandbox::instance().freshProgramDir());
    aircraftDb = program.AircraftDbRoot;
    // One log file: reading the files is the import's work, fuzzed with log_records.
    const fs::path aircraft = aircraftDb / "N1";
    WriteSampleLogsToAircraft(GenerateSampleLogs(3, {0, 0, 0, 1}), aircraft);
    for (const fs::path& file : AircraftLogFiles(aircraft))
      if (file.filename() != "trend.dn") fs::remove(file);
  }
  fs::path aircraftDb;
  std::unique_ptr<HistoryStore> store = OpenMemoryHistoryStore("/history.sqlite");
};

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  static const Setting setting;
  std::vector<std::string> noted = PendingAircraftOf(std::string_view(reinterpret_cast<const char*>(data), size));
  noted.resize(std::min(noted.size(), kMostLines));
  Require(ImportPendingAircraft(*setting.store, setting.aircraftDb, noted).empty(),
          "an import into a working store failed");
  for (const std::string& line : noted)
    if (fs::path(line).filename() == "N1")
      Require(HoldsAny(setting.store->countsByKind("N1")), "a noted aircraft's logs are not in the history");
  for (const std::string& aircraft : setting.store->aircraft())
    Require(aircraft == "N1", "logs of a directory outside the aircraft database are in the history");
  return 0;
}
