#pragma once
// The main menu Main_Menu: BMS launch, the HUSK and HECTM menus, the password utilities, the Info
// box and the two clocks. Loading it prepares the program (serial port, directories) and asks
// for the login.

#include <QMainWindow>
#include <QPointer>
#include <filesystem>

#include "ui/app_context.h"

class QTimer;

namespace tavo {

class FrmForm2;

class MainMenu : public QMainWindow {
  Q_OBJECT

 public:
  MainMenu(AppContext& context, std::filesystem::path programDirectory, QWidget* parent = nullptr);
  ~MainMenu() override;

  // The main menu's load: opens the serial port, prepares the program directory, starts the
  // clocks, then shows the login form; the menu becomes visible when the login form closes.
  void load();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool openSerialPort();
  void showClock();
  void openHuskMenu();

  AppContext& context_;
  std::filesystem::path programDirectory_;
  QTimer* timer_;
  QPointer<FrmForm2> huskMenu_;
};

}  // namespace tavo
