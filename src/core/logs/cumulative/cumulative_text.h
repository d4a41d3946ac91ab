#pragma once
// The cumulative log's text file, cum.txt.

#include "core/logs/common/log_file_read.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/shell/program_state.h"

namespace tavo {

// Writes the cumulative report of `record` as text: to the aircraft's HUSK\CUM\cum.txt when
// `useStandardPath`, else to state.TextOutputPath; `startNew` replaces the file's content,
// otherwise the text is appended. A file that cannot be written is reported.
LoadResult WriteCumulativeText(const ProgramState& state, const CumulativeRecord& record, bool startNew,
                               bool useStandardPath);

}  // namespace tavo
