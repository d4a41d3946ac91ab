#pragma once
// Loads a cumulative log file (cum.dn, cum.bak or cum.up) into the current record.

#include <filesystem>

#include "core/logs/common/log_file_read.h"
#include "core/logs/cumulative/cumulative_record.h"

namespace tavo {

// Replaces `current` with the record at the start of `file`. A missing file or one shorter
// than the record is reported and leaves `current` unchanged. Which form opens afterwards is
// the caller's choice.
LoadResult LoadCumulativeLog(const std::filesystem::path& file, CumulativeRecord& current);

}  // namespace tavo
