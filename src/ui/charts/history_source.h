#pragma once
// The history the charts and the fleet overview read: the log history store in the program
// directory, or the aircraft's files where there is no store.

#include <memory>

#include "core/charts/history_store_source.h"
#include "core/history/history_import.h"
#include "ui/app_context.h"

namespace tavo::ui {

inline std::shared_ptr<const LogHistorySource> HistorySource(const AppContext& context) {
  return OpenLogHistorySource(HistoryStorePath(context.state), context.state.AircraftDbRoot);
}

}  // namespace tavo::ui
