#pragma once
// Dialogs for headless use: messages go to a stream (stderr), questions are answered
// with the affirmative choice, progress is drawn only on a terminal.

#include <ostream>

#include "core/shell/dialogs.h"

namespace tavo {

class ConsoleDialogs : public Dialogs {
 public:
  explicit ConsoleDialogs(std::ostream& out, bool showProgress = false)
      : out_(out), showProgress_(showProgress) {}

  DialogAnswer message(std::string_view text, DialogButtons buttons, DialogIcon icon,
                       std::string_view title) override;
  void setBusy(bool) override {}
  void setProgress(std::string_view gauge, double percent) override;

 private:
  std::ostream& out_;
  bool showProgress_;
};

}  // namespace tavo
