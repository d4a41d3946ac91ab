#pragma once
// The one port through which every flow talks to the person at the screen: messages,
// questions, the busy pointer and progress gauges. The GUI answers with real message
// boxes; tests answer with a scripted fake that records every text.

#include <string>
#include <string_view>

namespace tavo {

enum class DialogButtons { Ok, OkCancel, YesNoCancel };
enum class DialogIcon { None, Information, Question, Exclamation, Critical };
enum class DialogAnswer { Ok, Cancel, Yes, No };

// Title used when a message names none.
inline constexpr std::string_view kProgramTitle = "TAVOGROUND";

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Shows `text` (lines joined by '\n') and returns the button the user pressed.
  virtual DialogAnswer message(std::string_view text, DialogButtons buttons = DialogButtons::Ok,
                               DialogIcon icon = DialogIcon::None,
                               std::string_view title = kProgramTitle) = 0;

  // Busy (hourglass) pointer on or off. Calls may nest; each `true` is matched by a `false`.
  virtual void setBusy(bool busy) = 0;

  // Sets the named gauge of the form in front to `percent` (0 to 100). Ignored where no
  // such gauge is shown.
  virtual void setProgress(std::string_view gauge, double percent) {
    (void)gauge;
    (void)percent;
  }
};

// Busy pointer for the lifetime of a scope, so early returns cannot leave it on.
class BusyScope {
 public:
  explicit BusyScope(Dialogs& dialogs) : dialogs_(dialogs) { dialogs_.setBusy(true); }
  ~BusyScope() { dialogs_.setBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Dialogs& dialogs_;
};

}  // namespace tavo
