/*
 * Makes the dialog self-deleting and application-modal, runs the continuation from its finished
 * signal, and shows it over its parent without calling exec.
 */
#include "ui/show_modal.h"

#include <QDialog>

#include "ui/window_rules.h"

namespace tavo {

void ShowModalThen(QDialog* form, std::function<void()> then) {
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->setWindowModality(Qt::ApplicationModal);
  QObject::connect(form, &QDialog::finished, form, [then = std::move(then)] {
    if (then) then();
  });
  ShowOver(form, form->parentWidget());
}

}  // namespace tavo
