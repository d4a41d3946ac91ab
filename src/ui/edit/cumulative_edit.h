#pragma once
// The cumulative edit forms, one per engine: FrmEdCum (left; also edits the date, time,
// aircraft number and the aircraft's counts) and FrmEdCum2 (right; shows those as labels).
// Both edit the current cumulative record in place; saving writes cum.up.

#include "ui/edit/edit_window.h"

namespace tavo::ui {

class CumulativeEdit : public EditWindow {
 public:
  // engine 0 = left (FrmEdCum), 1 = right (FrmEdCum2).
  CumulativeEdit(AppContext& context, int engine);

  // Opens the form of `engine`, in the place of `replaced` when it takes the other's place.
  static CumulativeEdit* open(AppContext& context, int engine, const QWidget* replaced = nullptr);

 protected:
  const LogTimeStamp& editedDate() const override;
  FileWriteResult save() override;

 private:
  void buildHeader(QGridLayout* grid);
  void buildEngine(QGridLayout* grid, int firstRow);
  void fillHeaderLabels();

  int engine_;
};

}  // namespace tavo::ui
