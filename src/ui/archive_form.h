#pragma once
// The archive form FrmArch: copy an aircraft's logs to a drive, restore them from one, or
// write the text files of all its logs there.

#include <QWidget>

#include "core/shell/archive_operation.h"
#include "ui/app_context.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace tavo::ui {

class FrmArch : public QWidget {
  Q_OBJECT

 public:
  explicit FrmArch(AppContext& context);
  // Opens the form over the HUSK main menu, which stays visible.
  static FrmArch* open(AppContext& context);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void choose(ArchiveOperation operation);
  void fillFromDatabase();
  void fillFromDrive();
  void driveChanged();
  void confirm();
  std::filesystem::path drive() const;

  AppContext& context_;
  ArchiveOperation operation_ = ArchiveOperation::Archive;
  QLabel* operationLine1_;
  QLabel* operationLine2_;
  QLabel* driveCaption_;
  QComboBox* aircraft_;
  QComboBox* drives_;
};

}  // namespace tavo::ui
