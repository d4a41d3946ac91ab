#include "core/shell/interrupted_work.h"

#include <filesystem>
#include <system_error>

#include "core/files/leftover_temporaries.h"
#include "core/history/history_import.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// `directory` and the directories below it down to `depth` levels, links not followed.
void RemoveLeftoversBelow(const fs::path& directory, int depth) {
  RemoveLeftoverTemporaries(directory);
  if (depth == 0) return;
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
    if (it->symlink_status(ec).type() == fs::file_type::directory) RemoveLeftoversBelow(it->path(), depth - 1);
}

}  // namespace

void FinishInterruptedWork(const ProgramState& state) {
  RemoveLeftoverTemporaries(state.InstallDir);
  // AIR_CATA / aircraft / HUSK / type: the log files' directories are three levels down.
  RemoveLeftoversBelow(state.AircraftDbRoot, 3);
  RetryPendingHistoryImports(state);
}

}  // namespace tavo
