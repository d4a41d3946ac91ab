/*
 * Each display operation reads the file chosen in the log file chooser into the AppContext record
 * for its type and then opens that type's window. For data, exceedance, fault and trend files, it
 * first reads the log count and sets the current log number to 1. It loads log 1 only when the
 * count is at least 1, so a file with no logs still opens its view. Cumulative and setup files are
 * read whole, and they open their editor instead when edit mode is on and an editor is registered.
 * DisplayChosenLogFile picks the operation from the chooser row's log type.
 */
#include "ui/views/log_display.h"

#include "core/logs/cumulative/cumulative_loader.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/logs/setup/setup_loader.h"
#include "ui/views/cumulative_view.h"
#include "ui/views/data_sheets.h"
#include "ui/views/exceedance_view.h"
#include "ui/views/fault_view.h"
#include "ui/views/setup_sheets.h"
#include "ui/views/trend_view.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

// Reads the count of the chosen file and, when it holds a log, log 1; then opens the view.
template <class View>
LoadResult DisplayFlightLogFile(AppContext& context, LoadResult (*readCount)(ProgramState&),
                                std::int16_t ProgramState::*count, std::int16_t ProgramState::*number) {
  // A failed count read returns before the log number is changed or any window opens.
  if (auto result = readCount(context.state); !result) return result;
  // The number is reset to 1 even for an empty file. With a count of 0, nothing is loaded and the
  // view opens empty.
  context.state.*number = 1;
  if (context.state.*count >= 1)
    if (auto result = View::load(context); !result) return result;
  // The view is created only after the count, and log 1 when present, have been read successfully.
  ShowOver(new View(context));
  return LoadResult::success();
}

}  // namespace

LoadResult DisplayDataLogFile(AppContext& context) {
  ProgramState& state = context.state;
  if (auto result = ReadDataLogCount(state); !result) return result;
  state.DataLogNumber = 1;
  if (state.DataLogCount >= 1)
    if (auto result = LoadDataLog(state, *context.dialogs, context.logs.data); !result) return result;
  // This follows the same sequence as DisplayFlightLogFile, but opens the data sheets through
  // DataSheets::open, which reuses sheets already on screen.
  DataSheets::open(context);
  return LoadResult::success();
}

LoadResult DisplayExceedanceLogFile(AppContext& context) {
  return DisplayFlightLogFile<ExceedanceView>(context, &ReadExceedanceLogCount, &ProgramState::ExceedanceLogCount,
                                              &ProgramState::ExceedanceLogNumber);
}

LoadResult DisplayFaultLogFile(AppContext& context) {
  return DisplayFlightLogFile<FaultView>(context, &ReadFaultLogCount, &ProgramState::FaultLogCount,
                                         &ProgramState::FaultLogNumber);
}

LoadResult DisplayTrendLogFile(AppContext& context) {
  return DisplayFlightLogFile<TrendView>(context, &ReadTrendLogCount, &ProgramState::TrendLogCount,
                                         &ProgramState::TrendLogNumber);
}

LoadResult DisplayCumulativeLogFile(AppContext& context) {
  // The busy indicator covers both the load and the opening of the window.
  BusyScope busy(*context.dialogs);
  if (auto result = LoadCumulativeLog(context.state.Chooser.path(), context.logs.cumulative); !result)
    return result;
  // Both conditions are required. In edit mode with no editor registered, the file falls back to
  // the read-only view.
  if (context.state.LogEditMode != 0 && context.forms.cumulativeEditor)
    context.forms.cumulativeEditor();
  else
    CumulativeView::open(context, 0);
  return LoadResult::success();
}

LoadResult DisplaySetupLogFile(AppContext& context) {
  BusyScope busy(*context.dialogs);
  if (auto result = LoadSetupLog(context.state.Chooser.path(), context.logs.setup); !result) return result;
  if (context.state.LogEditMode != 0 && context.forms.setupEditor)
    context.forms.setupEditor();
  else
    SetupSheet::open(context, 1);
  return LoadResult::success();
}

LoadResult DisplayChosenLogFile(AppContext& context, const ChooserRow& row) {
  // Log types 0 to 5 and kHectmLogType have operations. Any other type returns success without
  // doing anything.
  switch (row.logType) {
    case 0: return DisplayDataLogFile(context);
    case 1: return DisplayExceedanceLogFile(context);
    case 2: return DisplayFaultLogFile(context);
    case 3: return DisplayTrendLogFile(context);
    case 4: return DisplayCumulativeLogFile(context);
    case 5: return DisplaySetupLogFile(context);
    case kHectmLogType:
      // Without a registered HECTM handler, the row fails with a message instead of doing nothing.
      if (!context.forms.hectmStandardFile) return LoadResult::failure("The HECTM export is not available");
      return context.forms.hectmStandardFile();
    default: return LoadResult::success();
  }
}

}  // namespace tavo::ui
