#pragma once
// The dialogs of the GUI: messages and questions in QMessageBox (title "TAVOGROUND" when none
// is given), the busy pointer as a nested override cursor, and progress forwarded to the
// handler that the form in front has registered.

#include <functional>
#include <string_view>

#include "core/shell/dialogs.h"

class QWidget;

namespace tavo {

class MessageBoxDialogs : public Dialogs {
 public:
  using ProgressHandler = std::function<void(std::string_view gauge, double percent)>;

  DialogAnswer message(std::string_view text, DialogButtons buttons = DialogButtons::Ok,
                       DialogIcon icon = DialogIcon::None, std::string_view title = kProgramTitle) override;
  void setBusy(bool busy) override;
  void setProgress(std::string_view gauge, double percent) override;

  // Makes `handler` receive the progress values; returns the handler it replaces.
  ProgressHandler setProgressHandler(ProgressHandler handler);

  // Registers a form's progress handler for the lifetime of a scope (the form's long operation),
  // putting the previous one back afterwards.
  class ProgressScope {
   public:
    ProgressScope(MessageBoxDialogs& dialogs, ProgressHandler handler)
        : dialogs_(dialogs), previous_(dialogs.setProgressHandler(std::move(handler))) {}
    ~ProgressScope() { dialogs_.setProgressHandler(std::move(previous_)); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

   private:
    MessageBoxDialogs& dialogs_;
    ProgressHandler previous_;
  };

  int busyDepth() const { return busyDepth_; }

 private:
  ProgressHandler progress_;
  int busyDepth_ = 0;
};

}  // namespace tavo
