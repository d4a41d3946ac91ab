#pragma once
// A program context for GUI tests of the menus and forms: a fresh program directory, scripted
// dialogs, and a quit hook that records instead of ending the test program.

#include <QApplication>
#include <QWidget>

#include "core/shell/startup.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/app_context.h"
#include "ui/support/form_controls.h"
#include "ui/user_level_access.h"

namespace tavo::test {

struct ShellTestContext {
  ShellTestContext() {
    context.dialogs = &dialogs;
    context.quitProgram = [this](int code) {
      ended = true;
      exitCode = code;
    };
    PrepareProgramDirectory(context.state, home.path());
  }

  TempDir home;
  ScriptedDialogs dialogs;
  AppContext context;
  bool ended = false;
  int exitCode = -1;
};

// The open, visible form with this objectName, or null.
inline QWidget* VisibleForm(const char* objectName) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == objectName && window->isVisible()) return window;
  return nullptr;
}

}  // namespace tavo::test
