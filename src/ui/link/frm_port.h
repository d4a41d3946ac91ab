#pragma once
// FrmPort, "Serial Port": the machine's serial ports and the devices of running simulated
// units, a box for any other device, and the pace of the link. "&Ok" moves the program's port
// to the chosen device at once, keeps the choice in the settings, and says what to do when the
// device does not open.

#include <QDialog>

#include "ui/app_context.h"

class QLineEdit;
class QRadioButton;

namespace tavo {

class FrmPort : public QDialog {
  Q_OBJECT

 public:
  FrmPort(AppContext& context, QWidget* parent = nullptr);

 private:
  void apply();

  AppContext& context_;
  QLineEdit* device_;
  QRadioButton* fast_;
};

}  // namespace tavo
