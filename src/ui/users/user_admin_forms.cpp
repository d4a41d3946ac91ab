/*
 * Builds the four user administration dialogs on one pattern: a heading, labelled inputs in a
 * two-column grid, and an Ok/Cancel row that AddOkCancel adds last. Ok converts the inputs to
 * Latin-1 and passes them, with the program state, dialogs and secrets, to the matching user
 * administration call. It then accepts the dialog whatever that call reported. FrmDePas and
 * FrmRePas share UserListForm, which rereads the user file when built and lists the users the
 * current level may manage. Their confirm passes the chosen entry on.
 */
#include "ui/users/user_admin_forms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

#include "core/shell/user_admin.h"
#include "ui/named_widgets.h"
#include "ui/password_entry.h"
#include "ui/window_rules.h"

namespace tavo {
namespace {

// The user file holds 8-bit characters.
std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

QLineEdit* MakeUserIdEntry(QWidget* parent) {
  auto* entry = new QLineEdit(parent);
  entry->setObjectName("Text1");
  // Limits what can be typed to kUserIdWidth characters.
  entry->setMaxLength(static_cast<int>(kUserIdWidth));
  return entry;
}

// A fixed list: the user picks an entry, nothing can be typed; none is chosen at first.
QComboBox* MakeFixedList(QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName("Combo1");
  list->setEditable(false);
  list->setMinimumContentsLength(static_cast<int>(kUserIdWidth));
  return list;
}

// "&Ok" and "&Cancel" in the form's last row; "&Ok" runs `ok` and then closes the form.
template <class Ok>
void AddOkCancel(QDialog* form, QGridLayout* grid, Ok ok) {
  auto* okButton = NamedButton("Command1", "&Ok", form);
  auto* cancel = NamedButton("Command2", "&Cancel", form);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(okButton);
  row->addWidget(cancel);
  row->addStretch();
  // rowCount() is the first free row, so the buttons always go below whatever the form added
  // before. FrmRePas adds its extra label first for that reason.
  grid->addLayout(row, grid->rowCount(), 0, 1, 2);
  // The dialog is accepted as soon as ok() returns, even when the operation reported a problem
  // through the dialogs.
  QObject::connect(okButton, &QPushButton::clicked, form, [form, ok] {
    ok();
    form->accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
  MakeChooserKeys(form, okButton);
}

QLabel* Heading(const QString& text, QWidget* parent) { return MakeHeading(NamedLabel("Label1", text, parent)); }

}  // namespace

FrmAdPas::FrmAdPas(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName("FrmAdPas");
  setWindowTitle("Add New User");
  userId_ = MakeUserIdEntry(this);
  level_ = MakeFixedList(this);
  // Offers only the levels AddableLevelNames allows for the current user's level. Index -1 leaves
  // none chosen, so Ok without a pick sends an empty level name.
  for (const std::string& name : AddableLevelNames(context_.state.CurrentUserLevel))
    level_->addItem(QString::fromStdString(name));
  level_->setCurrentIndex(-1);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Heading("ADD NEW USER", this), 0, 0, 1, 2, Qt::AlignHCenter);
  grid->addWidget(NamedLabel("Label2", "User ID", this), 1, 0);
  grid->addWidget(userId_, 1, 1);
  grid->addWidget(NamedLabel("Label3", "User Level", this), 2, 0);
  grid->addWidget(level_, 2, 1);
  AddOkCancel(this, grid, [this] {
    AddUser(context_.state, *context_.dialogs, context_.secrets, Latin1(userId_->text()), Latin1(level_->currentText()));
  });
  userId_->setFocus();
}

UserListForm::UserListForm(AppContext& context, QWidget* parent, const char* objectName, const char* caption)
    : QDialog(parent), context_(context) {
  setObjectName(objectName);
  setWindowTitle(caption);
  users_ = MakeFixedList(this);
  // The list shows the file as it is now; "&Ok" works on that table.
  if (!ReadUserFile(context_.state))
    context_.dialogs->message(UserFileErrorMessage(context_.state), DialogButtons::Ok, DialogIcon::Critical);
  for (const ManageableUser& user : ManageableUsers(context_.state.UserTable, context_.state.CurrentUserLevel))
    users_->addItem(QString::fromLatin1(user.id.data(), static_cast<qsizetype>(user.id.size())));
  // Nothing is chosen at first, so Ok without a pick passes an empty entry to confirm.
  users_->setCurrentIndex(-1);

  auto* grid = new QGridLayout(this);
  // The heading is the caption in capitals: "Delete A User" becomes "DELETE A USER".
  grid->addWidget(Heading(QString(caption).toUpper(), this), 0, 0, 1, 2, Qt::AlignHCenter);
  grid->addWidget(NamedLabel("Label2", "Current User List", this), 1, 0);
  grid->addWidget(users_, 1, 1);
}

FrmDePas::FrmDePas(AppContext& context, QWidget* parent) : UserListForm(context, parent, "FrmDePas", "Delete A User") {
  // layout() is the QGridLayout that UserListForm created with this form as parent, so the cast
  // matches.
  AddOkCancel(this, static_cast<QGridLayout*>(layout()), [this] { confirm(Latin1(users_->currentText())); });
}

void FrmDePas::confirm(const std::string& chosenEntry) {
  DeleteUser(context_.state, *context_.dialogs, chosenEntry);
}

FrmRePas::FrmRePas(AppContext& context, QWidget* parent)
    : UserListForm(context, parent, "FrmRePas", "Reset User Password") {
  auto* grid = static_cast<QGridLayout*>(layout());
  // The ResetWordLabel text gets its own full-width row between the user list and the buttons.
  auto* word = NamedLabel("Label3", QString::fromLatin1(ResetWordLabel(context_.secrets).c_str()), this);
  grid->addWidget(word, grid->rowCount(), 0, 1, 2);
  AddOkCancel(this, grid, [this] { confirm(Latin1(users_->currentText())); });
}

void FrmRePas::confirm(const std::string& chosenEntry) {
  ResetPassword(context_.state, *context_.dialogs, context_.secrets, chosenEntry);
}

FrmChPas::FrmChPas(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName("FrmChPas");
  setWindowTitle("CHANGE PASSWORD");
  // The four entries are not members; only the Ok lambda captures them, and it lives as long as
  // the dialog.
  auto* userId = MakeUserIdEntry(this);
  auto* oldPassword = MakePasswordEntry("Text2", this);
  auto* newPassword = MakePasswordEntry("Text3", this);
  auto* retyped = MakePasswordEntry("Text4", this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(NamedLabel("Label2", "Enter User ID and New Password", this), 0, 0, 1, 2, Qt::AlignHCenter);
  grid->addWidget(new QLabel("User ID", this), 1, 0);
  grid->addWidget(userId, 1, 1);
  grid->addWidget(new QLabel("Old Password", this), 2, 0);
  grid->addWidget(oldPassword, 2, 1);
  grid->addWidget(NamedLabel("Label3", "New Password", this), 3, 0);
  grid->addWidget(newPassword, 3, 1);
  grid->addWidget(NamedLabel("Label4", "Re-type New Password", this), 4, 0);
  grid->addWidget(retyped, 4, 1);
  AddOkCancel(this, grid, [this, userId, oldPassword, newPassword, retyped] {
    // All four texts are passed as typed. Nothing here compares the new password with its retype.
    ChangePassword(context_.state, *context_.dialogs, context_.secrets, Latin1(userId->text()),
                   Latin1(oldPassword->text()), Latin1(newPassword->text()), Latin1(retyped->text()));
  });
  userId->setFocus();
}

}  // namespace tavo
