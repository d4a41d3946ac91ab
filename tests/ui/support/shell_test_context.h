#pragma once
// A program context for GUI tests of the menus and forms: a fresh program directory, scripted
// dialogs, and a quit hook that records instead of ending the test program.

#include <QApplication>
#include <QWidget>

#include <string>
#include <string_view>

#include "core/shell/startup.h"
#include "core/shell/user_file.h"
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

  // A login form pressed with the factory password or the reset word offers Change Password;
  // a test that types one declines it first.
  void declinePasswordChangeFor(std::string_view password) {
    const std::string typed = UpperCase8Bit(password);
    if (typed == UpperCase8Bit(context.secrets.factoryPassword) || typed == UpperCase8Bit(context.secrets.resetWord))
      dialogs.answerNext(DialogAnswer::Cancel);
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
