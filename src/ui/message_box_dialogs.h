#pragma once
// The dialogs of the GUI: messages and questions in QMessageBox (title "TAVOGROUND" when none
// is given) and the busy pointer as a nested override cursor. Progress is drawn by the forms
// with gauges, which wrap these dialogs, so it is ignored here.

#include <string_view>

#include "core/shell/dialogs.h"

class QWidget;

namespace tavo {

class MessageBoxDialogs : public Dialogs {
 public:
  DialogAnswer message(std::string_view text, DialogButtons buttons = DialogButtons::Ok,
                       DialogIcon icon = DialogIcon::None, std::string_view title = kProgramTitle) override;
  void setBusy(bool busy) override;
  void setProgress(std::string_view, double) override {}

  int busyDepth() const { return busyDepth_; }

 private:
  int busyDepth_ = 0;
};

}  // namespace tavo
