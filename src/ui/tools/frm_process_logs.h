#pragma once
// FrmProcess_logs, "Select File To Display": drive, directory and file lists filtered to
// the chosen log type's files; "&Ok" hands the chosen file to the type's display operation.

#include <QLabel>
#include <QListWidget>
#include <QComboBox>
#include <QWidget>

#include "ui/app_context.h"

namespace tavo::ui {

class FrmProcessLogs : public QWidget {
 public:
  explicit FrmProcessLogs(AppContext& context);

  // Shows the chooser for context.state.SelectedLogType.
  static FrmProcessLogs* open(AppContext& context);

  // Dir1's path; setting it lists its subdirectories and, in File1, its files.
  void setDirectory(const std::filesystem::path& dir);
  // Picks a file of File1 as a click does; false when it is not listed.
  bool chooseFile(const QString& name);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void applyLogType();
  void listDirectory();
  void ok();
  void exit();

  AppContext& context_;
  QComboBox* drives_;
  QListWidget* dirs_;
  QListWidget* files_;
  QLabel* pattern_;
  QLabel* selected_;
  QLabel* dirPath_;
  std::string filter_ = "*.*";
  bool leaving_ = false;
};

}  // namespace tavo::ui
