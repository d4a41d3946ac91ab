/*
 * Writes each message to the stream as one line and answers each question with its affirmative
 * button. When enabled, progress is redrawn in place on a single line.
 */
#include "core/shell/console_dialogs.h"

#include <string>

namespace tavo {

DialogAnswer ConsoleDialogs::message(std::string_view text, DialogButtons buttons, DialogIcon,
                                     std::string_view) {
  // One line per message, so scripts can read it: line feeds become " / ".
  std::string oneLine;
  for (char c : text) {
    if (c == '\n') oneLine += " / ";
    else oneLine += c;
  }
  out_ << oneLine << '\n' << std::flush;
  switch (buttons) {
    case DialogButtons::Ok:
    // A headless run never cancels: OkCancel is answered Ok and YesNoCancel Yes.
    case DialogButtons::OkCancel: return DialogAnswer::Ok;
    case DialogButtons::YesNoCancel: return DialogAnswer::Yes;
  }
  return DialogAnswer::Ok;
}

void ConsoleDialogs::setProgress(std::string_view gauge, double percent) {
  if (!showProgress_) return;
  // The carriage return redraws the same line; the percentage is rounded, so 49.6 shows as 50.
  out_ << '\r' << gauge << ' ' << static_cast<int>(percent + 0.5) << "%   " << std::flush;
  // Ends the line at completion so the next output starts on a fresh line.
  if (percent >= 100.0) out_ << '\n';
}

}  // namespace tavo
