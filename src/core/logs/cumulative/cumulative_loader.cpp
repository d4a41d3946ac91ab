/*
 * Loading a cumulative log reads the single record at offset 0.
 */
#include "core/logs/cumulative/cumulative_loader.h"

namespace tavo {

LoadResult LoadCumulativeLog(const std::filesystem::path& file, CumulativeRecord& current) {
  return ReadRecordAt(file, 0, current);
}

}  // namespace tavo
