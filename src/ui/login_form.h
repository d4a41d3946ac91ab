#pragma once
// The login form FrmEnPas: user ID and password; "&OK" is the login press. Closing the window
// ends it with nobody newly logged in.

#include <QDialog>
#include <functional>

#include "ui/app_context.h"

class QLineEdit;

namespace tavo {

class FrmEnPas : public QDialog {
  Q_OBJECT

 public:
  FrmEnPas(AppContext& context, QWidget* parent = nullptr);

 private:
  void pressLogin();

  AppContext& context_;
  QLineEdit* userId_;
  QLineEdit* password_;
};

// Opens the login form modally over `parent` (null: over the whole program); `then` runs when it
// closes, after a success or when its window was closed.
void OpenLoginForm(AppContext& context, QWidget* parent, std::function<void()> then = {});

}  // namespace tavo
