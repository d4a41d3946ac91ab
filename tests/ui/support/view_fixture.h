#pragma once
// A program context for the view tests: an aircraft directory in a fresh temporary tree,
// scripted dialogs, printing into PDF files, and the log files written from records.

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <string_view>

#include "core/logs/common/byte_io.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/app_context.h"

namespace tavo::test {

struct ViewFixture {
  ViewFixture();
  ~ViewFixture();

  // Writes `bytes` as the file `relative` below the aircraft directory ("HUSK/XCD/xcd.dn")
  // and returns its path.
  std::filesystem::path writeAircraftFile(std::string_view relative, const Bytes& bytes);
  // Points the log file chooser at `file`.
  void choose(const std::filesystem::path& file);
  std::filesystem::path pdfDirectory() const { return dir.path() / "pdf"; }

  TempDir dir;
  ScriptedDialogs dialogs;
  AppContext context;
  int huskMenuShown = 0;
};

// The visible top-level window named `name`, or nullptr.
template <class W = QWidget>
W* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return dynamic_cast<W*>(w);
  return nullptr;
}

// Closes and deletes every top-level window, so that each test starts with none.
void CloseAllWindows();

}  // namespace tavo::test
