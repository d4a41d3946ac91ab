/*
 * Makes the password entries: a line edit capped at 12 characters whose masked input is drawn as
 * '*' by a proxy style set on that entry.
 */
#include "ui/password_entry.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace tavo {
namespace {

class StarPasswordStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

QLineEdit* MakePasswordEntry(const char* objectName, QWidget* parent) {
  auto* entry = new QLineEdit(parent);
  entry->setObjectName(objectName);
  entry->setMaxLength(12);
  entry->setEchoMode(QLineEdit::Password);
  // The style is parented to the entry so it is deleted with it, because QWidget::setStyle does
  // not take ownership.
  auto* style = new StarPasswordStyle;
  style->setParent(entry);
  entry->setStyle(style);
  return entry;
}

}  // namespace tavo
