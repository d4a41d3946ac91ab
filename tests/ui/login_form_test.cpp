// The login form: the login press on the real widgets, the three-failures rule, and closing
// the window without logging in.

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include "core/shell/login.h"
#include "core/shell/user_file.h"
#include "support/shell_test_context.h"
#include "ui/login_form.h"

using namespace tavo;
using tavo::test::Click;
using tavo::test::Control;

class LoginFormTest : public QObject {
  Q_OBJECT

 private:
  // Focus moves to each entry before typing, so the key events reach it the way a user's typing
  // would. "Command1" is the form's "&OK" button. The entries are not cleared first: a failed
  // login clears them itself, as the failure test checks, so repeated calls start from empty
  // entries.
  static void typeAndPress(FrmEnPas& form, const QString& id, const QString& password) {
    auto* user = Control<QLineEdit>(&form, "Text1");
    auto* secret = Control<QLineEdit>(&form, "Text2");
    user->setFocus();
    QTest::keyClicks(user, id);
    secret->setFocus();
    QTest::keyClicks(secret, password);
    Click(&form, "Command1");
  }

 private slots:
  void entriesAsTheFormDefinesThem() {
    test::ShellTestContext shell;
    FrmEnPas form(shell.context);
    QCOMPARE(form.windowTitle(), QString("Enter Password Screen"));
    auto* user = Control<QLineEdit>(&form, "Text1");
    auto* secret = Control<QLineEdit>(&form, "Text2");
    QCOMPARE(user->maxLength(), 12);
    QCOMPARE(secret->maxLength(), 12);
    QCOMPARE(secret->echoMode(), QLineEdit::Password);
    // The password entry must show each hidden character as an asterisk; this asks the widget's
    // style which character it uses.
    QCOMPARE(secret->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, secret), int('*'));
    QCOMPARE(Control<QPushButton>(&form, "Command1")->text(), QString("&OK"));
    // Sixteen letters are typed, but the maximum length of 12 keeps only the first twelve,
    // "ABCDEFGHIJKL".
    QTest::keyClicks(user, "ABCDEFGHIJKLMNOP");
    QCOMPARE(user->text(), QString("ABCDEFGHIJKL"));
  }

  void operatorLogsInOnAFreshFileWithoutRegardToCase() {
    test::ShellTestContext shell;
    // No user file exists yet, so the login has to succeed against the defaults; the accepted
    // login then writes the file, 160 bytes long, as the last check shows.
    QVERIFY(!std::filesystem::exists(shell.context.state.UserFilePath));
    FrmEnPas form(shell.context);
    form.show();
    // The second message asks with Ok and Cancel whether to change the built-in password; that
    // prompt is declined so no change-password form opens.
    shell.declinePasswordChangeFor("marigold");
    typeAndPress(form, "operator", "marigold");
    QCOMPARE(shell.dialogs.texts(),
             (std::vector<std::string>{"Logged in for Full Operator Use",
                                       std::string(kBuiltInPasswordWarning) + "\nChange your password now?"}));
    QCOMPARE(shell.dialogs.messages[0].title, std::string("TAVOGROUND"));
    QCOMPARE(shell.dialogs.messages[1].buttons, DialogButtons::OkCancel);
    QCOMPARE(shell.context.state.CurrentUserLevel, std::int16_t(2));
    // The lower-case id is stored upper-cased and padded with blanks to twelve characters:
    // "OPERATOR" is eight letters, so four blanks follow.
    QCOMPARE(shell.context.state.CurrentUserId, std::string("OPERATOR    "));
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
    QCOMPARE(std::filesystem::file_size(shell.context.state.UserFilePath), std::uintmax_t(160));
  }

  // The reset word is known to everybody: the login goes on and offers Change Password at once.
  void aBuiltInPasswordOffersChangePasswordAtOnce() {
    test::ShellTestContext shell;
    QWidget parent;
    // The form is created on the heap under `parent`, which owns and deletes it; the
    // change-password form it opens is then looked up among the children of `parent`. QTRY_VERIFY
    // is used because that form appears only once events run.
    FrmEnPas* form = new FrmEnPas(shell.context, &parent);
    form->show();
    shell.dialogs.answerNext(DialogAnswer::Ok);
    typeAndPress(*form, "OPERATOR", "MARIGOLD");
    QCOMPARE(shell.context.state.CurrentUserLevel, std::int16_t(2));
    QTRY_VERIFY(parent.findChild<QWidget*>("FrmChPas") && parent.findChild<QWidget*>("FrmChPas")->isVisible());
  }

  void thirdFailureInARowEndsTheProgram() {
    test::ShellTestContext shell;
    FrmEnPas form(shell.context);
    form.show();
    typeAndPress(form, "OPERATOR", "WRONG");
    QVERIFY(form.isVisible());
    QCOMPARE(Control<QLineEdit>(&form, "Text1")->text(), QString());
    QCOMPARE(Control<QLineEdit>(&form, "Text2")->text(), QString());
    QVERIFY(!shell.ended);
    // Blank entries count as failures too: the second and third attempts use an unknown id and
    // then nothing at all, and each of the three shows the same message.
    typeAndPress(form, "NOBODY", "");
    QVERIFY(!shell.ended);
    typeAndPress(form, "", "");
    QVERIFY(shell.ended);
    QCOMPARE(shell.exitCode, 0);
    QCOMPARE(shell.dialogs.texts(), (std::vector<std::string>(3, "Invalid Login Sequence")));
    QCOMPARE(shell.context.state.CurrentUserLevel, std::int16_t(0));
  }

  // The failure count lives in the shared program state, not in the form. Two failures on a first
  // form that is never shown carry over to the second form, and the success there resets the count
  // to zero, so a later failure starts counting again.
  void failuresCountAcrossOpeningsUntilASuccess() {
    test::ShellTestContext shell;
    {
      FrmEnPas first(shell.context);
      typeAndPress(first, "X", "1");
      typeAndPress(first, "X", "2");
    }
    FrmEnPas second(shell.context);
    shell.declinePasswordChangeFor("MARIGOLD");
    typeAndPress(second, "OPERATOR", "MARIGOLD");
    QCOMPARE(shell.context.state.LoginAttempts, std::int16_t(0));
    QVERIFY(!shell.ended);
  }

  void closingTheWindowLogsNobodyIn() {
    test::ShellTestContext shell;
    bool closed = false;
    // The callback passed here runs when the window closes. Closing the modal form must run it
    // with no user logged in and no message shown.
    OpenLoginForm(shell.context, nullptr, [&] { closed = true; });
    QWidget* form = test::VisibleForm("FrmEnPas");
    QVERIFY(form);
    QVERIFY(form->isModal());
    form->close();
    QVERIFY(closed);
    QCOMPARE(shell.context.state.CurrentUserLevel, std::int16_t(0));
    QVERIFY(shell.dialogs.messages.empty());
  }
};

QTEST_MAIN(LoginFormTest)
#include "login_form_test.moc"
