#pragma once
// Answers the program's messages and questions from a script and records every text, so
// tests can assert exactly what the user would have seen.

#include <deque>
#include <string>
#include <vector>

#include "core/shell/dialogs.h"

namespace tavo::test {

struct ShownMessage {
  std::string text;
  DialogButtons buttons;
  DialogIcon icon;
  std::string title;
};

class ScriptedDialogs : public Dialogs {
 public:
  // Queues the answer to the next question (a message with more than an OK button).
  void answerNext(DialogAnswer answer) { answers_.push_back(answer); }

  DialogAnswer message(std::string_view text, DialogButtons buttons, DialogIcon icon,
                       std::string_view title) override;
  void setBusy(bool busy) override;
  void setProgress(std::string_view gauge, double percent) override;

  std::vector<ShownMessage> messages;
  std::vector<std::pair<std::string, double>> progress;
  int busyDepth = 0;
  int busyCalls = 0;

  // Texts of all messages shown, in order.
  std::vector<std::string> texts() const;

 private:
  std::deque<DialogAnswer> answers_;
};

}  // namespace tavo::test
