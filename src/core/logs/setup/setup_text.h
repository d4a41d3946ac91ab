#pragma once
// The setup log's text file, setup.txt.

#include "core/logs/common/log_file_read.h"
#include "core/logs/setup/setup_record.h"
#include "core/shell/program_state.h"

namespace tavo {

// Writes the setup report of `record` as text: to the aircraft's HUSK\SETUP\setup.txt when
// `useStandardPath`, else to state.TextOutputPath; `startNew` replaces the file's content,
// otherwise the text is appended. A file that cannot be written is reported.
LoadResult WriteSetupText(const ProgramState& state, const SetupRecord& record, bool startNew,
                          bool useStandardPath);

}  // namespace tavo
