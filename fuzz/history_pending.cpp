// The note of aircraft whose logs are still to go into the history, "history.pending". The
// input is the file; the retry at start-up reads it and imports what it names (one aircraft
// of the sandbox holds logs). It must not crash, write outside the program directory or leave
// a store that no longer opens.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/samples/sample_logs.h"
#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  static ProgramState program = [] {
    ProgramState made;
    made.setProgramDirectory(FuzzSandbox::instance().freshProgramDir());
    WriteSampleLogsToAircraft(GenerateSampleLogs(3, {1, 2, 2, 2}), made.AircraftDbRoot / "N1");
    return made;
  }();
  std::ofstream(program.InstallDir / kPendingHistoryName, std::ios::binary | std::ios::trunc)
      << std::string(reinterpret_cast<const char*>(data), size);

  RetryPendingHistoryImports(program);
  OpenSqliteHistoryStore(HistoryStorePath(program));
  FuzzSandbox::instance().checkNothingOutside();
  return 0;
}
