#pragma once
// The four user administration forms of the password utilities, each opened modally and
// closed after its "&Ok" has run: FrmAdPas (add a user), FrmDePas (delete a user), FrmRePas
// (reset a password) and FrmChPas (change one's own password).

#include <QDialog>

#include "ui/app_context.h"

class QComboBox;
class QLineEdit;

namespace tavo {

class FrmAdPas : public QDialog {
  Q_OBJECT

 public:
  FrmAdPas(AppContext& context, QWidget* parent = nullptr);

 private:
  AppContext& context_;
  QLineEdit* userId_;
  QComboBox* level_;
};

// FrmDePas and FrmRePas: a list of the users the caller may administer, read when the form
// opens, and "&Ok" for the chosen one.
class UserListForm : public QDialog {
  Q_OBJECT

 protected:
  UserListForm(AppContext& context, QWidget* parent, const char* objectName, const char* caption);
  // Runs "&Ok" for the chosen entry (empty when none is chosen).
  virtual void confirm(const std::string& chosenEntry) = 0;

  AppContext& context_;
  QComboBox* users_;
};

class FrmDePas : public UserListForm {
  Q_OBJECT

 public:
  FrmDePas(AppContext& context, QWidget* parent = nullptr);

 private:
  void confirm(const std::string& chosenEntry) override;
};

class FrmRePas : public UserListForm {
  Q_OBJECT

 public:
  FrmRePas(AppContext& context, QWidget* parent = nullptr);

 private:
  void confirm(const std::string& chosenEntry) override;
};

class FrmChPas : public QDialog {
  Q_OBJECT

 public:
  FrmChPas(AppContext& context, QWidget* parent = nullptr);

 private:
  AppContext& context_;
};

}  // namespace tavo
