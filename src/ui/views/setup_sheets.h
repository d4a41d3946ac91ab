#pragma once
// The three sheets of the setup view: FrmSetup (aircraft, part numbers), FrmSet2 (the
// 32-bit engine constants) and FrmSet3 (the 64-bit ALT constants). Each fills itself from
// the current record; moving between sheets never reads the file again.

#include "ui/views/log_window.h"

namespace tavo::ui {

class SetupSheet : public LogWindow {
 public:
  // sheet 1, 2 or 3.
  SetupSheet(AppContext& context, int sheet);

  // Opens sheet `sheet`, in the place of `replaced` when it takes that sheet's place.
  static SetupSheet* open(AppContext& context, int sheet, const QWidget* replaced = nullptr);

 private:
  void buildSheet1();
  void buildConstants(bool doubles);
  void fill();
  QLabel* value(const QString& name) const { return findChild<QLabel*>(name); }
  int sheet_;
};

}  // namespace tavo::ui
