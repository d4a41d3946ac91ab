#pragma once
// The modify path of the HUSK menu: FrmSelCr, "Select Log Type", where the user picks the
// cumulative or setup log and whether to start a new one, and the two routines that start a
// new log and open its first edit form.

#include <QWidget>

#include "ui/app_context.h"

class QCloseEvent;

namespace tavo::ui {

// Fills the current cumulative record with a new log's values and opens FrmEdCum.
void NewCumulativeLog(AppContext& context);
// Fills the current setup record with a new log's values and opens FrmEdSt1.
void NewSetupLog(AppContext& context);

class FrmSelCr : public QWidget {
 public:
  explicit FrmSelCr(AppContext& context, QWidget* parent = nullptr);

  // Opens the form over the form in front.
  static FrmSelCr* open(AppContext& context);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // "&Ok": the file chooser for the chosen log, a new log, or with no log chosen the HUSK
  // main menu; then the form closes.
  void confirm();

  AppContext& context_;
  bool confirmed_ = false;
};

}  // namespace tavo::ui
