/*
 * Stands in for the program's dialogs: every message, busy change and progress update is kept in
 * public fields, and questions are answered from the answerNext queue in order.
 */
#include "support/scripted_dialogs.h"

namespace tavo::test {

DialogAnswer ScriptedDialogs::message(std::string_view text, DialogButtons buttons,
                                      DialogIcon icon, std::string_view title) {
  messages.push_back({std::string(text), buttons, icon, std::string(title)});
  if (buttons == DialogButtons::Ok) return DialogAnswer::Ok;
  // With nothing queued, an OK/Cancel question gets Ok and any other question gets Yes.
  if (answers_.empty()) return buttons == DialogButtons::OkCancel ? DialogAnswer::Ok : DialogAnswer::Yes;
  DialogAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void ScriptedDialogs::setBusy(bool busy) {
  busyDepth += busy ? 1 : -1;
  if (busy) ++busyCalls;
}

void ScriptedDialogs::setProgress(std::string_view gauge, double percent) {
  progress.emplace_back(std::string(gauge), percent);
}

std::vector<std::string> ScriptedDialogs::texts() const {
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(m.text);
  return out;
}

}  // namespace tavo::test
