/*
 * Builds the login dialog and turns its OK press into a login attempt through PressLogin. A file
 * error is shown as critical and leaves the form as it is. A success applies the user level, may
 * offer a password change, and accepts the form. A failure empties both fields for another try and
 * may end the program. OpenLoginForm shows the form modally without blocking and runs the caller's
 * continuation when it finishes.
 */
#include "ui/login_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/shell/login.h"
#include "ui/named_widgets.h"
#include "ui/password_entry.h"
#include "ui/show_modal.h"
#include "ui/user_level_access.h"
#include "ui/users/user_admin_forms.h"
#include "ui/window_rules.h"

namespace tavo {

FrmEnPas::FrmEnPas(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName("FrmEnPas");
  setWindowTitle("Enter Password Screen");

  userId_ = new QLineEdit(this);
  userId_->setObjectName("Text1");
  // The twelve-character limit matches the one MakePasswordEntry gives the password field.
  userId_->setMaxLength(12);
  password_ = MakePasswordEntry("Text2", this);
  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("Command1");

  auto* grid = new QGridLayout(this);
  grid->addWidget(NamedLabel("Label2", "Enter User ID and Password", this), 0, 0, 1, 2, Qt::AlignHCenter);
  grid->addWidget(NamedLabel("Label1", "User ID", this), 1, 0);
  grid->addWidget(userId_, 1, 1);
  grid->addWidget(NamedLabel("Label1", "Password", this), 2, 0);
  grid->addWidget(password_, 2, 1);
  grid->addWidget(ok, 3, 0, 1, 2, Qt::AlignHCenter);

  MakeChooserKeys(this, ok);
  connect(ok, &QPushButton::clicked, this, &FrmEnPas::pressLogin);
  userId_->setFocus();
}

void FrmEnPas::pressLogin() {
  // The user file holds 8-bit characters.
  const LoginOutcome outcome = PressLogin(context_.state, userId_->text().toLatin1().toStdString(),
                                          password_->text().toLatin1().toStdString(), context_.secrets);
  if (outcome.fileError) {
    context_.dialogs->message(outcome.message, DialogButtons::Ok, DialogIcon::Critical);
    return;
  }
  if (outcome.success()) {
    ApplyUserLevel(outcome.level);
    context_.dialogs->message(outcome.message);
    // The question is asked only for the built-in password; with the GUI's dialogs, Enter and Esc
    // both answer Cancel here, so only an explicit OK opens the change form.
    const bool change = outcome.builtInPassword &&
                        context_.dialogs->message(std::string(kBuiltInPasswordWarning) + "\nChange your password now?",
                                                  DialogButtons::OkCancel, DialogIcon::Exclamation,
                                                  "Change Password") == DialogAnswer::Ok;
    // The login form is accepted first, so it has finished before the change form opens over the
    // same parent.
    accept();
    if (change) ShowModalThen(new FrmChPas(context_, parentWidget()), {});
    return;
  }
  // After a failed login the form stays open with both fields emptied and the focus back on the
  // user ID; the program ends only when the outcome asks for it.
  context_.dialogs->message(outcome.message);
  userId_->clear();
  password_->clear();
  userId_->setFocus();
  if (outcome.endProgram) context_.quitProgram(0);
}

void OpenLoginForm(AppContext& context, QWidget* parent, std::function<void()> then) {
  ShowModalThen(new FrmEnPas(context, parent), std::move(then));
}

}  // namespace tavo
