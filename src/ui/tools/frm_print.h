#pragma once
// FrmPrint, "Print Logs": tick log types and print every log of each for the current
// aircraft, with a progress bar while the flight logs print.

#include <QCheckBox>
#include <QProgressBar>
#include <QWidget>

#include <array>

#include "ui/app_context.h"

namespace tavo::ui {

class FrmPrint : public QWidget {
 public:
  explicit FrmPrint(AppContext& context);
  static FrmPrint* open(AppContext& context);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void print();

  AppContext& context_;
  std::array<QCheckBox*, 7> boxes_{};
  QProgressBar* progress_;
};

}  // namespace tavo::ui
