#pragma once
// Shows a dialog form application-modal without a nested event loop; `then` runs once it
// has finished, however it ended, and the form deletes itself on close. It opens centred over
// its parent widget (or the form in front), fitted to the screen.

#include <functional>

class QDialog;

namespace tavo {

void ShowModalThen(QDialog* form, std::function<void()> then);

}  // namespace tavo
