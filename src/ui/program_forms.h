#pragma once
// Connects every menu's target form in the application context, so that no menu item of the
// program falls back to "... is not available".

#include "ui/app_context.h"

namespace tavo {

void ConnectProgramForms(AppContext& context);

}  // namespace tavo
