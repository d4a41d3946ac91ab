#pragma once
// Opening a menu's target form through its hook in the application context.

#include <functional>

#include "ui/app_context.h"

namespace tavo {

// Runs `target`; when it is not set, says that `what` is not available and returns false.
bool OpenTarget(AppContext& context, const std::function<void()>& target, const char* what);

}  // namespace tavo
