#pragma once
// Where a log's text report is written: the aircraft's own file (such as HUSK\CUM\cum.txt,
// resolved without regard to case below AircraftDir) or the text output path chosen by the
// all-logs text run.

#include <string>
#include <string_view>

#include "core/logs/common/log_file_read.h"
#include "core/shell/program_state.h"

namespace tavo {

// Writes `text` to the aircraft's `standardFile` when `useStandardPath`, else to
// state.TextOutputPath; `startNew` empties the file first, otherwise the text is appended.
// A missing aircraft or output path, or a file that cannot be written, is reported; a
// success names the file written.
LoadResult WriteLogTextFile(const ProgramState& state, std::string_view standardFile, bool useStandardPath,
                            bool startNew, const std::string& text);

}  // namespace tavo
