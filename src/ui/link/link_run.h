#pragma once
// One session on the program's serial line for a download or upload screen: the link state,
// port, program state and pace of the application context, waits that keep the screen
// answering, and the screen's own dialogs.

#include <functional>

#include "core/link/link_session.h"
#include "ui/app_context.h"

namespace tavo {

// The message shown when the program has no serial line at all.
inline constexpr std::string_view kNoSerialLineMessage =
    "There is no serial line to the TAVO.\nChoose one with Serial Port on the main menu.";

// Runs `use` on a new link session; false (after saying why) when there is no serial line or
// its port does not open.
bool RunOnLink(AppContext& context, Dialogs& dialogs, const std::function<void(LinkSession&)>& use);

}  // namespace tavo
