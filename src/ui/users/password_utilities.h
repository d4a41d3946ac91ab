#pragma once
// PasswordFrm, "Password Utilities": leads to the user administration forms and the login
// form. Its administration buttons follow the user level (access table).

#include <QWidget>

#include "ui/app_context.h"

namespace tavo {

class PasswordFrm : public QWidget {
  Q_OBJECT

 public:
  explicit PasswordFrm(AppContext& context, QWidget* parent = nullptr);

  // Shows the one password utilities form over the form in front (raising it when it is
  // already open).
  static PasswordFrm* open(AppContext& context);

 private:
  AppContext& context_;
};

}  // namespace tavo
