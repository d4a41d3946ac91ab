#pragma once
// FrmSelUp, "Select Upload File": the cumulative or the setup log. Pressing an option sets the
// TypeCode and lets the upload screen start; "&Ok" closes the chooser.

#include <QDialog>
#include <functional>

#include "ui/app_context.h"

namespace tavo {

class FrmSelUp : public QDialog {
  Q_OBJECT

 public:
  // `chosen` runs when an option is pressed.
  FrmSelUp(AppContext& context, QWidget* parent, std::function<void()> chosen);

 private:
  AppContext& context_;
};

}  // namespace tavo
