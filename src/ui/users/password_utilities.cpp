/*
 * Builds the Password Utilities window: six buttons in a column. Four open the user administration
 * dialogs modally with this window as parent, one opens the login form and one closes the window.
 * Button states for the current user level are applied once, when the window is built. open()
 * keeps at most one visible instance, tracked by a QPointer that turns null when the window is
 * deleted.
 */
#include "ui/users/password_utilities.h"

#include <QPointer>
#include <QVBoxLayout>

#include "ui/login_form.h"
#include "ui/named_widgets.h"
#include "ui/show_modal.h"
#include "ui/user_level_access.h"
#include "ui/users/user_admin_forms.h"
#include "ui/window_rules.h"

namespace tavo {

// Qt::Window makes it a top-level window even when it has a parent, which keeps it within reach of
// ApplyUserLevel's search of top-level widgets.
PasswordFrm::PasswordFrm(AppContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("PasswordFrm");
  setWindowTitle("Password Utilities");
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeHeading(NamedLabel("Label1", "PASSWORD UTILITIES", this)), 0, Qt::AlignHCenter);
  auto* add = NamedButton("Command1", "&Add New User", this);
  auto* remove = NamedButton("Command2", "&Delete User", this);
  auto* reset = NamedButton("Command3", "&Reset Password", this);
  auto* change = NamedButton("Command6", "&Change Password", this);
  auto* login = NamedButton("Command4", "&Login", this);
  auto* exit = NamedButton("Command5", "E&xit", this);
  for (QPushButton* button : {add, remove, reset, change, login, exit}) layout->addWidget(button);

  connect(add, &QPushButton::clicked, this, [this] { ShowModalThen(new FrmAdPas(context_, this), {}); });
  connect(remove, &QPushButton::clicked, this, [this] { ShowModalThen(new FrmDePas(context_, this), {}); });
  connect(reset, &QPushButton::clicked, this, [this] { ShowModalThen(new FrmRePas(context_, this), {}); });
  connect(change, &QPushButton::clicked, this, [this] { ShowModalThen(new FrmChPas(context_, this), {}); });
  connect(login, &QPushButton::clicked, this, [this] { OpenLoginForm(context_, this); });
  connect(exit, &QPushButton::clicked, this, &QWidget::close);

  // Called after every button exists, because the states find buttons by object name.
  ApplyLoadButtonStates(this, context_.state.CurrentUserLevel);
}

PasswordFrm* PasswordFrm::open(AppContext& context) {
  // A closed form may still wait for its deletion: then a new one opens.
  static QPointer<PasswordFrm> shown;
  // A hidden or deleted form is replaced by a new one; a visible one is only raised and activated.
  if (!shown || !shown->isVisible()) {
    shown = new PasswordFrm(context);
    ShowOver(shown);
  } else {
    shown->raise();
    shown->activateWindow();
  }
  return shown;
}

}  // namespace tavo
