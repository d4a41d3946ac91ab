#pragma once
// FrmSelect, "Select Logs": which one log type the download screen fetches. Each option sets
// its DownloadChoice flag and the TypeCode; "&OK" tells the download screen whether a choice
// was made. Closed without "&OK", the screen's earlier choice stands.

#include <QDialog>
#include <functional>

#include "ui/app_context.h"

namespace tavo {

class FrmSelect : public QDialog {
  Q_OBJECT

 public:
  // `confirmed` runs on "&OK" with true when a type was chosen.
  FrmSelect(AppContext& context, QWidget* parent, std::function<void(bool chosen)> confirmed);

 protected:
  void done(int result) override;

 private:
  AppContext& context_;
  std::function<void(bool)> confirmed_;
  std::int16_t typeCodeBefore_;
};

}  // namespace tavo
