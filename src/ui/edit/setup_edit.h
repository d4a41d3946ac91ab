#pragma once
// The setup edit sheets: FrmEdSt1 (setup ID and configuration change date and time; the rest
// of sheet 1 shown), FrmEdSt2 (the 32-bit engine constants) and FrmEdSt3 (the 64-bit ALT
// constants). Each edits the current setup record in place; saving writes setup.up.

#include "ui/edit/edit_window.h"

namespace tavo::ui {

class SetupEdit : public EditWindow {
 public:
  // sheet 1, 2 or 3.
  SetupEdit(AppContext& context, int sheet);

  // Opens sheet `sheet`, in the place of `replaced` when it takes another sheet's place.
  static SetupEdit* open(AppContext& context, int sheet, const QWidget* replaced = nullptr);

 protected:
  const LogTimeStamp& editedDate() const override;
  FileWriteResult save() override;

 private:
  void buildSheet1();
  void buildConstants(bool doubles);
};

}  // namespace tavo::ui
