#pragma once
// Finding a form's controls by objectName and pressing its buttons as the user does.

#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace tavo::test {

// The control `name` of `form`, failing the test when it is missing.
template <class T>
T* Control(QWidget* form, const char* name) {
  T* control = form ? form->findChild<T*>(name) : nullptr;
  if (!control) qFatal("control %s not found", name);
  return control;
}

// A click with the mouse on the push button `button` of `form` (nothing happens when the
// button is disabled, as for the user).
inline void Click(QWidget* form, const char* button) {
  QTest::mouseClick(Control<QPushButton>(form, button), Qt::LeftButton);
}

}  // namespace tavo::test
