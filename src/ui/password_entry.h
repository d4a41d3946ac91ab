#pragma once
// Password entries: at most 12 characters, each typed character shown as "*".

class QLineEdit;
class QWidget;

namespace tavo {

QLineEdit* MakePasswordEntry(const char* objectName, QWidget* parent);

}  // namespace tavo
