/*
 * Applies the access table's button states to the open top-level windows. Forms are matched by
 * objectName, and buttons by the objectName of any QAbstractButton among their children.
 */
#include "ui/user_level_access.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

#include "core/shell/access_table.h"

namespace tavo {
namespace {

QString ToQString(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }

// A button the form lacks is skipped without a message.
void SetButton(QWidget* form, std::string_view button, bool enabled) {
  if (auto* widget = form->findChild<QAbstractButton*>(ToQString(button))) widget->setEnabled(enabled);
}

}  // namespace

QWidget* FindForm(const QString& objectName) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == objectName) return window;
  return nullptr;
}

// Every table row for the level is tried against every top-level window. A form that is open twice
// gets the state on both copies, and a form that is not open is left out.
void ApplyUserLevel(int level) {
  for (const auto& state : ButtonStatesForLevel(level))
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == ToQString(state.form)) SetButton(window, state.button, state.enabled);
}

void ApplyLoadButtonStates(QWidget* form, int currentUserLevel) {
  for (const auto& state : ButtonStatesOnLoad(form->objectName().toStdString(), currentUserLevel))
    SetButton(form, state.button, state.enabled);
}

}  // namespace tavo
