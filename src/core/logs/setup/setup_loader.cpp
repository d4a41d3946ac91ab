/*
 * Reads the setup record found at byte offset zero of `file` into `current`.
 */
#include "core/logs/setup/setup_loader.h"

namespace tavo {

LoadResult LoadSetupLog(const std::filesystem::path& file, SetupRecord& current) {
  return ReadRecordAt(file, 0, current);
}

}  // namespace tavo
