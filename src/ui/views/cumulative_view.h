#pragma once
// The cumulative log views, one per engine: FrmCumDis (left) and frm_Cum_R (right). Each
// fills itself from the current record; moving between them never reads the file again.

#include "ui/views/log_window.h"

namespace tavo::ui {

class CumulativeView : public LogWindow {
 public:
  // engine 0 = left (FrmCumDis), 1 = right (frm_Cum_R).
  CumulativeView(AppContext& context, int engine);

  // Opens the view of `engine` and shows it, in the place of `replaced` when it takes the
  // other engine's place.
  static CumulativeView* open(AppContext& context, int engine, const QWidget* replaced = nullptr);

 private:
  void fill();
  QLabel* value(const char* name) const;
  int engine_;
};

}  // namespace tavo::ui
