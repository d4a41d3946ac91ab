#include "core/logs/cumulative/cumulative_loader.h"

namespace tavo {

LoadResult LoadCumulativeLog(const std::filesystem::path& file, CumulativeRecord& current) {
  Bytes bytes;
  if (auto result = ReadFileRange(file, 0, CumulativeRecord::kSize, bytes); !result) return result;
  current = CumulativeRecord::decode(bytes);
  return LoadResult::success();
}

}  // namespace tavo
