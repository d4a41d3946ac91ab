#pragma once
// The display log-type chooser FrmSeldp: which log type to display; "&Ok" opens the log file
// chooser for it, or goes back to the HUSK main menu when none was chosen.

#include <QWidget>

#include "ui/app_context.h"

namespace tavo {

class FrmSeldp : public QWidget {
  Q_OBJECT

 public:
  explicit FrmSeldp(AppContext& context, QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void confirm();

  AppContext& context_;
  bool chosen_ = false;
  bool confirmed_ = false;
};

}  // namespace tavo
