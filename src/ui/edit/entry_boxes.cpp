#include "ui/edit/entry_boxes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QValidator>

#include <algorithm>

namespace tavo::ui {
namespace {

QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Room for `characters` typed characters and the frame.
void SizeFor(QLineEdit* box, int characters) {
  const int width = box->fontMetrics().horizontalAdvance(QString(characters, 'W')) + 16;
  box->setMinimumWidth(width);
  box->setMaximumWidth(width);
}

}  // namespace

// Limits what the user types to the box's length. A stored value shown in a longer pattern
// ("721.2000" in a box that takes six characters) is neither cut nor frozen: an edit may keep
// it as long as it is, never make it longer.
class TypedLength : public QValidator {
 public:
  TypedLength(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength), allowed_(maxLength) {}
  State validate(QString& input, int&) const override {
    if (input.size() > allowed_) return Invalid;
    allowed_ = std::max(maxLength_, static_cast<int>(input.size()));
    return Acceptable;
  }
  // The program shows `text` in the box.
  void shown(const QString& text) { allowed_ = std::max(maxLength_, static_cast<int>(text.size())); }

 private:
  int maxLength_;
  mutable int allowed_;  // the box's length, or the longer text it holds
};

QHBoxLayout* BoxRow(QWidget* first, QWidget* second, QWidget* third, const QString& separator) {
  auto* row = new QHBoxLayout;
  row->addWidget(first);
  row->addWidget(new QLabel(separator));
  row->addWidget(second);
  row->addWidget(new QLabel(separator));
  row->addWidget(third);
  row->addStretch();
  return row;
}

EntryBoxes::EntryBoxes(QWidget* form, Dialogs& dialogs) : QObject(form), form_(form), dialogs_(dialogs) {}

QLineEdit* EntryBoxes::addNumberBox(const QString& objectName, EntryField rule, NumberField field, int decimals) {
  auto* box = new QLineEdit(form_);
  box->setObjectName(objectName);
  const int maxLength = RuleFor(rule).maxLength;
  TypedLength* limit = maxLength > 0 ? new TypedLength(maxLength, box) : nullptr;
  if (limit) box->setValidator(limit);
  SizeFor(box, maxLength > 0 ? std::max(maxLength, 5) : 3);
  box->installEventFilter(this);
  const auto& number = numbers_[box] = {rule, std::move(field), decimals, limit};
  fills_.push_back([this, box, &number] { show(box, number, EntryShown::Filled); });
  return box;
}

QLineEdit* EntryBoxes::addMaskedBox(const QString& objectName, int positions, std::size_t width, TextField field,
                                    std::function<void()> edited) {
  auto* box = new QLineEdit(form_);
  box->setObjectName(objectName);
  // "x": any character but the prompt; "_" shows in every empty position.
  box->setInputMask(QString(positions, 'x') + ";_");
  SizeFor(box, positions + 1);
  connect(box, &QLineEdit::textEdited, this, [box, width, field, edited] {
    field.set(MaskedTextToField(box->displayText().toLatin1().toStdString(), width));
    if (edited) edited();
  });
  fills_.push_back([box, positions, field] {
    box->setText(Latin1(FieldToMaskedText(field.get(), static_cast<std::size_t>(positions))));
    box->setCursorPosition(0);
  });
  return box;
}

void EntryBoxes::fill() {
  for (const auto& fill : fills_) fill();
}

bool EntryBoxes::checkFocusedBox() {
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return !box || !numbers_.contains(box) || check(box);
}

bool EntryBoxes::eventFilter(QObject* watched, QEvent* event) {
  // qobject_cast: a box being destroyed is no longer a QLineEdit and is not checked.
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (event->type() == QEvent::FocusOut && box && !checking_ && form_->isVisible()) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A menu opening or another window coming to the front is not leaving the box.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) check(box);
  }
  return QObject::eventFilter(watched, event);
}

bool EntryBoxes::check(QLineEdit* box) {
  if (!box->isModified()) return true;
  const NumberBox& number = numbers_.at(box);
  checking_ = true;  // the messages and the focus moved back must not start another check
  std::string text = box->text().toLatin1().toStdString();
  const EntryDecision decision = DecideEntry(number.rule, text, dialogs_);
  if (decision.accepted) {
    number.field.set(decision.stored);
    if (number.decimals == 0) show(box, number, EntryShown::Filled);
    box->setModified(false);
  } else {
    show(box, number, decision.wellFormed || !IsDateOrTime(number.rule) ? EntryShown::AfterRefusal
                                                                          : EntryShown::AfterInvalidText);
    box->setFocus(Qt::OtherFocusReason);
  }
  checking_ = false;
  return decision.accepted;
}

void EntryBoxes::show(QLineEdit* box, const NumberBox& number, EntryShown when) {
  const QString text = Latin1(ShowStoredEntry(number.rule, number.field.get(), when, number.decimals));
  if (number.limit) number.limit->shown(text);
  box->setText(text);
}

}  // namespace tavo::ui
