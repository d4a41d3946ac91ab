#pragma once
// The history the charts and the fleet overview read: the fleet server when one is set and
// answers, else the log history store in the program directory, or the aircraft's files where
// there is no store.

#include <memory>

#include "core/charts/history_store_source.h"
#include "core/fleet_server/fleet_server_source.h"
#include "core/history/history_import.h"
#include "ui/app_context.h"

namespace tavo::ui {

inline OpenedHistory OpenHistory(const AppContext& context) {
  return OpenFleetHistory(context.fleetServer, context.laptop, HistoryStorePath(context.state),
                          context.state.AircraftDbRoot);
}

inline std::shared_ptr<const LogHistorySource> HistorySource(const AppContext& context) {
  return OpenHistory(context).source;
}

}  // namespace tavo::ui
