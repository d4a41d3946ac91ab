#pragma once
// The display operations of the log types: each reads the file the log file chooser points
// at into the current record of its type and opens that type's view. A file that cannot be
// read opens no view; its message comes back in the result.

#include "core/logs/common/log_file_read.h"
#include "core/tools/log_file_chooser.h"
#include "ui/app_context.h"

namespace tavo::ui {

LoadResult DisplayDataLogFile(AppContext& context);
LoadResult DisplayExceedanceLogFile(AppContext& context);
LoadResult DisplayFaultLogFile(AppContext& context);
LoadResult DisplayTrendLogFile(AppContext& context);
// The cumulative and setup files open the edit forms instead on the modify path.
LoadResult DisplayCumulativeLogFile(AppContext& context);
LoadResult DisplaySetupLogFile(AppContext& context);

// The operation of a chooser row.
LoadResult DisplayChosenLogFile(AppContext& context, const ChooserRow& row);

}  // namespace tavo::ui
