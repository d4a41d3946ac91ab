#pragma once
// Enabling the level-dependent buttons of the main menu, the HUSK main menu and the password
// utilities from the access table, on whichever of these forms exist at the moment.

#include <QString>

class QWidget;

namespace tavo {

// The open form (top-level window) with this objectName, or null.
QWidget* FindForm(const QString& objectName);

// After a successful login: sets every button of the table for `level` on the forms that
// exist. A level other than 1, 2 or 3 changes nothing.
void ApplyUserLevel(int level);

// When `form` loads: sets its buttons of the table for the current user level.
void ApplyLoadButtonStates(QWidget* form, int currentUserLevel);

}  // namespace tavo
