// The GUI's dialogs: real message boxes with the program's title, nested busy pointer.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "ui/message_box_dialogs.h"
#include "ui/window_rules.h"

using namespace tavo;

// Checks the real message box dialogs by letting each blocking message() call run while a
// zero-delay timer, queued just before it, finds the active modal box, records its title, text,
// buttons and widths into the fields, and presses a chosen button or key. answerNextBox must be
// called right before the message() it answers, because the timer fires only once the box's own
// event loop is running. The busy test checks that setBusy calls nest: the wait cursor stays until
// every true is matched by a false, and a message shown in between leaves it in place afterwards.
class MessageBoxDialogsTest : public QObject {
  Q_OBJECT

 private:
  // Answers the next message box with `button` and records what it showed.
  void answerNextBox(QMessageBox::StandardButton button) {
    // A zero delay runs the lambda from the event loop that message() enters, by which time the
    // box is the active modal widget.
    QTimer::singleShot(0, this, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shownTitle_ = box->windowTitle();
      shownText_ = box->text();
      shownButtons_ = box->standardButtons();
      shownWidth_ = box->width();
      titleWidth_ = TitleWidth(box);
      // Clicking ends the box, so message() returns the answer that matches this button.
      box->button(button)->click();
    });
  }

  // Values of the last answered box; each answerNextBox run overwrites them, so a check always
  // reads the box just shown.
  QString shownTitle_;
  QString shownText_;
  QMessageBox::StandardButtons shownButtons_;
  int shownWidth_ = 0;
  int titleWidth_ = 0;

 private slots:
  void messageWithoutTitleShowsTheProgramTitle() {
    MessageBoxDialogs dialogs;
    answerNextBox(QMessageBox::Ok);
    QCOMPARE(dialogs.message("An Aircraft Number MUST\nbe Selected"), DialogAnswer::Ok);
    QCOMPARE(shownTitle_, QString("TAVOGROUND"));
    QCOMPARE(shownText_, QString("An Aircraft Number MUST\nbe Selected"));
    QCOMPARE(shownButtons_, QMessageBox::StandardButtons(QMessageBox::Ok));

    // A short text still leaves room for the whole title.
    answerNextBox(QMessageBox::Ok);
    dialogs.message("Done", DialogButtons::Ok, DialogIcon::None, "Cumulative Log Upload Complete");
    QVERIFY(titleWidth_ > 0);
    // The failure message shows both widths, as in "180 < 240".
    QVERIFY2(shownWidth_ >= titleWidth_, qPrintable(QString("%1 < %2").arg(shownWidth_).arg(titleWidth_)));
  }

  void questionsReturnTheButtonPressed() {
    MessageBoxDialogs dialogs;
    answerNextBox(QMessageBox::Cancel);
    QCOMPARE(dialogs.message("Continue?", DialogButtons::OkCancel, DialogIcon::Question, "Download"),
             DialogAnswer::Cancel);
    QCOMPARE(shownTitle_, QString("Download"));
    QCOMPARE(shownButtons_, QMessageBox::Ok | QMessageBox::Cancel);
    answerNextBox(QMessageBox::No);
    QCOMPARE(dialogs.message("Replace?", DialogButtons::YesNoCancel), DialogAnswer::No);
    QCOMPARE(shownButtons_, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  }

  // Every question's yes replaces, erases or sends something somewhere: Enter and Esc decline.
  void enterAndEscDeclineEveryQuestion() {
    struct Case {
      DialogButtons buttons;
      DialogAnswer declined;
    };
    // Both button sets decline with Cancel, so each of the four runs (two sets, each with Return
    // and Escape) expects Cancel.
    const Case cases[] = {{DialogButtons::OkCancel, DialogAnswer::Cancel},
                          {DialogButtons::YesNoCancel, DialogAnswer::Cancel}};
    MessageBoxDialogs dialogs;
    for (const auto& c : cases) {
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTimer::singleShot(0, this, [key] {
          if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, key);
        });
        QCOMPARE(dialogs.message("Replace?", c.buttons, DialogIcon::Question), c.declined);
      }
    }
  }

  void busyPointerNests() {
    MessageBoxDialogs dialogs;
    // The nesting counts below assume no override cursor is left over from earlier.
    QVERIFY(!QApplication::overrideCursor());
    dialogs.setBusy(true);
    dialogs.setBusy(true);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // A message in the middle shows the ordinary pointer and puts the hourglass back.
    answerNextBox(QMessageBox::Ok);
    dialogs.message("half-way");
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    dialogs.setBusy(false);
    // One false after two trues still leaves the cursor in place.
    QVERIFY(QApplication::overrideCursor());
    dialogs.setBusy(false);
    QVERIFY(!QApplication::overrideCursor());
    dialogs.setBusy(false);  // one too many is harmless
    QVERIFY(!QApplication::overrideCursor());
  }
};

QTEST_MAIN(MessageBoxDialogsTest)
#include "message_box_dialogs_test.moc"
