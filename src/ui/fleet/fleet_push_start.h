#pragma once
// The window's push to the fleet server: after a download and at start-up, in the background
// (tavoground-cli beside the program), when a server is set.

#include <QCoreApplication>

#include "core/fleet_server/background_push.h"
#include "ui/app_context.h"

namespace tavo::ui {

inline void StartFleetPush(const AppContext& context) {
  if (context.fleetServer.empty()) return;
  const std::filesystem::path cli =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "tavoground-cli";
  StartBackgroundPush(cli, context.state.InstallDir, context.fleetServer, context.laptop);
}

}  // namespace tavo::ui
