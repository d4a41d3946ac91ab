#pragma once
// Loads a setup log file (setup.dn, setup.bak or setup.up) into the current record.

#include <filesystem>

#include "core/logs/common/log_file_read.h"
#include "core/logs/setup/setup_record.h"

namespace tavo {

// Replaces `current` with the record at the start of `file`. A missing file or one shorter
// than the record is reported and leaves `current` unchanged. Which form opens afterwards is
// the caller's choice.
LoadResult LoadSetupLog(const std::filesystem::path& file, SetupRecord& current);

}  // namespace tavo
