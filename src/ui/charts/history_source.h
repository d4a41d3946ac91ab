#pragma once
// The history the charts and the fleet overview read: the context's source when one is set,
// else the aircraft's files in the aircraft database.

#include <memory>

#include "ui/app_context.h"

namespace tavo::ui {

inline std::shared_ptr<const LogHistorySource> HistorySource(const AppContext& context) {
  if (context.history) return context.history;
  return std::make_shared<AircraftFilesSource>(context.state.AircraftDbRoot);
}

}  // namespace tavo::ui
