/*
 * Runs a form hook from the context; an empty hook instead gets an information message naming it,
 * and false.
 */
#include "ui/form_targets.h"

#include <string>

namespace tavo {

bool OpenTarget(AppContext& context, const std::function<void()>& target, const char* what) {
  if (!target) {
    context.dialogs->message(std::string(what) + " is not available in this version of the program.",
                             DialogButtons::Ok, DialogIcon::Information);
    return false;
  }
  target();
  return true;
}

}  // namespace tavo
