#pragma once
// Dialogs for a command whose questions an option answers: every message is shown; a
// question (or, given `onlyTitle`, a question with that title) is answered OK only when the
// option was given, and the shown line says which answer it got and why.

#include <string>
#include <string_view>
#include <utility>

#include "core/shell/dialogs.h"

namespace tavo::cli {

class AnsweringDialogs : public Dialogs {
 public:
  AnsweringDialogs(Dialogs& shown, bool yes, std::string option, std::string_view onlyTitle = {})
      : shown_(shown), yes_(yes), option_(std::move(option)), onlyTitle_(onlyTitle) {}

  DialogAnswer message(std::string_view text, DialogButtons buttons, DialogIcon icon,
                       std::string_view title) override {
    if (buttons == DialogButtons::Ok || (!onlyTitle_.empty() && title != onlyTitle_))
      return shown_.message(text, buttons, icon, title);
    shown_.message(std::string(text) + (yes_ ? " (yes: " + option_ + ")" : " (no: give " + option_ + ")"),
                   DialogButtons::Ok, icon, title);
    return yes_ ? DialogAnswer::Ok : DialogAnswer::Cancel;
  }
  void setBusy(bool busy) override { shown_.setBusy(busy); }
  void setProgress(std::string_view gauge, double percent) override { shown_.setProgress(gauge, percent); }

 private:
  Dialogs& shown_;
  bool yes_;
  std::string option_;
  std::string_view onlyTitle_;
};

}  // namespace tavo::cli
