#include "core/logs/setup/setup_loader.h"

namespace tavo {

LoadResult LoadSetupLog(const std::filesystem::path& file, SetupRecord& current) {
  Bytes bytes;
  if (auto result = ReadFileRange(file, 0, SetupRecord::kSize, bytes); !result) return result;
  current = SetupRecord::decode(bytes);
  return LoadResult::success();
}

}  // namespace tavo
