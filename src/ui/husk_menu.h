#pragma once
// The HUSK main menu frmForm2: every log operation starts here. Each button but archive and
// exit asks for the aircraft first, then opens its form and hides the menu.

#include <QWidget>
#include <functional>

#include "ui/app_context.h"

namespace tavo {

class FrmForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit FrmForm2(AppContext& context, QWidget* parent = nullptr);

  // Shows the current date and time (the main menu's clock drives it).
  void showClock();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Aircraft selection, then the target form, then the menu hides itself.
  void selectAircraftThenOpen(std::function<void()> AppContext::Forms::*target, const char* what);

  AppContext& context_;
};

}  // namespace tavo
