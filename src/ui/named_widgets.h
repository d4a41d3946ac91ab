#pragma once
// Labels and buttons created with the objectName that tests and people find them by, and the
// styles the forms share: headings, and values that read apart from their captions.

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace tavo {

inline QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

inline QPushButton* NamedButton(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// A form's heading: bold, half as large again as the body text.
inline QLabel* MakeHeading(QLabel* label) {
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 1.5);
  font.setBold(true);
  label->setFont(font);
  return label;
}

// A label that shows a value (an aircraft number, a log field): bold and selectable, so it
// reads apart from the captions and can be copied.
inline QLabel* MakeValueLabel(QLabel* label) {
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace tavo
