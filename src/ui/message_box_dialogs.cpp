/*
 * Implements the Dialogs interface with QMessageBox. Each message call builds a modal box on the
 * stack, parented to the window in front, sets its buttons and defaults by the requested kind,
 * runs it, and maps the pressed button back to a DialogAnswer. setBusy keeps a depth count paired
 * with Qt's override cursor stack, and message checks that count to show the arrow while it waits.
 */
#include "ui/message_box_dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>

#include "ui/window_rules.h"

namespace tavo {
namespace {

// DialogIcon::None, and any value the switch does not list, both give no icon.
QMessageBox::Icon ToQtIcon(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::Exclamation: return QMessageBox::Warning;
    case DialogIcon::Critical: return QMessageBox::Critical;
    case DialogIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The active modal widget comes first, so a box raised from inside a modal form stays over that
// form; with no active window the box has no parent.
QWidget* FrontWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

}  // namespace

DialogAnswer MessageBoxDialogs::message(std::string_view text, DialogButtons buttons, DialogIcon icon,
                                        std::string_view title) {
  // An empty title falls back to the program title, which is also the default argument.
  const QString caption = title.empty() ? QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size())
                                        : QString::fromUtf8(title.data(), static_cast<int>(title.size()));
  QMessageBox box(ToQtIcon(icon), caption, QString::fromUtf8(text.data(), static_cast<int>(text.size())),
                  QMessageBox::NoButton, FrontWindow());
  box.setObjectName("TavoMessageBox");
  switch (buttons) {
    case DialogButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    // Every question's yes replaces, erases or sends something: Enter and Esc both decline.
    case DialogButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case DialogButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }

  // A message box sizes itself to its text; a spacer keeps it wide enough for its title.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(TitleWidth(&box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                  0, 1, grid->columnCount());

  // The user answers with the ordinary pointer, even in the middle of a long operation.
  if (busyDepth_ > 0) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int pressed = box.exec();
  // The arrow is pushed and popped around exec only, so the wait cursor underneath returns once
  // the box closes.
  if (busyDepth_ > 0) QApplication::restoreOverrideCursor();

  switch (pressed) {
    case QMessageBox::Ok: return DialogAnswer::Ok;
    case QMessageBox::Yes: return DialogAnswer::Yes;
    case QMessageBox::No: return DialogAnswer::No;
    case QMessageBox::Cancel: return DialogAnswer::Cancel;
    // Any other result counts as Ok for a plain message and as Cancel for a question, which keeps
    // a question's answer on the declining side.
    default: return buttons == DialogButtons::Ok ? DialogAnswer::Ok : DialogAnswer::Cancel;
  }
}

void MessageBoxDialogs::setBusy(bool busy) {
  if (busy) {
    // Each busy call pushes one wait cursor; a non-busy call pops one only while the depth is
    // positive, so an unmatched false leaves Qt's cursor stack untouched.
    ++busyDepth_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0) {
    --busyDepth_;
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace tavo
