// The password utilities and the four user administration forms on the real widgets: buttons
// per level after a login from "&Login", the level and user lists per level, and "&Ok" and
// "&Cancel" of each form.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>
#include <fstream>
#include <iterator>

#include "core/shell/login.h"
#include "support/file_bytes.h"
#include "support/shell_test_context.h"
#include "ui/users/password_utilities.h"
#include "ui/users/user_admin_forms.h"

using namespace tavo;
using tavo::test::Click;
using tavo::test::Control;
using tavo::test::ReadBytes;
using tavo::test::VisibleForm;

namespace {

// Collects every entry of the form's "Combo1" list in the order shown, so one QCOMPARE checks both
// which entries are offered and their order.
QStringList Items(QWidget* form) {
  auto* list = Control<QComboBox>(form, "Combo1");
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// Selects an entry by its exact text; for an absent text findText gives -1, which clears the
// selection and fails the check below.
void Choose(QWidget* form, const QString& entry) {
  auto* list = Control<QComboBox>(form, "Combo1");
  list->setCurrentIndex(list->findText(entry));
  QVERIFY(list->currentIndex() >= 0);
}

bool Enabled(QWidget* form, const char* button) { return Control<QPushButton>(form, button)->isEnabled(); }

}  // namespace

class UserAdminFormsTest : public QObject {
  Q_OBJECT

 private:
  // The default user file with a Limited User "PILOT" and a Sys Admin "CHIEF" added.
  static void writeUsers(test::ShellTestContext& shell) {
    ProgramState& state = shell.context.state;
    WriteDefaultUserFile(state, shell.context.secrets);
    state.UserTable[2] = {PadUserId("PILOT"), 1, ComputePasswordCode("WINGS")};
    state.UserTable[3] = {PadUserId("CHIEF"), 3, ComputePasswordCode("BOSS")};
    // Saved to disk because the later logins, including those through a fresh ProgramState, read
    // the user file.
    QVERIFY(WriteUserFile(state));
  }

  // Logs in through the core call without any widget, changing the level held in the shared state.
  static void logIn(test::ShellTestContext& shell, const char* id, const char* password) {
    QVERIFY(PressLogin(shell.context.state, id, password, shell.context.secrets).success());
  }

  // Logs in through the "&Login" button of the password utilities.
  static void logInFrom(QWidget* utilities, const char* id, const char* password) {
    Click(utilities, "Command4");
    QWidget* login = VisibleForm("FrmEnPas");
    QVERIFY(login);
    QTest::keyClicks(Control<QLineEdit>(login, "Text1"), id);
    QTest::keyClicks(Control<QLineEdit>(login, "Text2"), password);
    Click(login, "Command1");
    // Waits with retries, since the login form may close only after the event loop has run.
    QTRY_VERIFY(!VisibleForm("FrmEnPas"));
  }

 private slots:
  void buttonsFollowTheLevelOfEachLoginFromTheLoginButton() {
    test::ShellTestContext shell;
    writeUsers(shell);
    PasswordFrm* utilities = PasswordFrm::open(shell.context);
    QCOMPARE(utilities->objectName(), QString("PasswordFrm"));
    QCOMPARE(utilities->windowTitle(), QString("Password Utilities"));
    QCOMPARE(Control<QLabel>(utilities, "Label1")->text(), QString("PASSWORD UTILITIES"));
    // Nobody logged in: only the own password, the login and Exit.
    for (const char* button : {"Command1", "Command2", "Command3"}) QVERIFY(!Enabled(utilities, button));
    for (const char* button : {"Command6", "Command4", "Command5"}) QVERIFY(Enabled(utilities, button));

    // Scripts a declined password change for "marigold" before the login that uses it.
    shell.declinePasswordChangeFor("marigold");
    // Typed in lower case, while logIn uses upper case; both logins succeed.
    logInFrom(utilities, "operator", "marigold");
    // The second-to-last dialog text, one from the end.
    QCOMPARE(shell.dialogs.texts().end()[-2], std::string("Logged in for Full Operator Use"));
    for (const char* button : {"Command1", "Command2", "Command3", "Command6"}) QVERIFY(Enabled(utilities, button));

    logInFrom(utilities, "pilot", "wings");
    QCOMPARE(shell.context.state.CurrentUserLevel, std::int16_t(1));
    // The same open form drops the admin buttons again once a level 1 user logs in.
    for (const char* button : {"Command1", "Command2", "Command3"}) QVERIFY(!Enabled(utilities, button));
    QVERIFY(Enabled(utilities, "Command6"));

    // A form opened anew takes the level in force.
    Click(utilities, "Command5");
    QTRY_VERIFY(!VisibleForm("PasswordFrm"));
    // This level is in force before the form is created, so the new form enables Command1 from the
    // start.
    logIn(shell, "CHIEF", "BOSS");
    utilities = PasswordFrm::open(shell.context);
    QVERIFY(Enabled(utilities, "Command1"));
    utilities->close();
  }

  void addUserOffersSysAdminOnlyToASysAdmin() {
    test::ShellTestContext shell;
    writeUsers(shell);
    logIn(shell, "OPERATOR", "MARIGOLD");
    {
      // Scoped so that this form is destroyed before the Sys Admin logs in and a second form is
      // built.
      FrmAdPas form(shell.context);
      QCOMPARE(form.windowTitle(), QString("Add New User"));
      // The operator, at level 2, is offered levels only up to its own, so "Sys Admin" is missing.
      QCOMPARE(Items(&form), (QStringList{"Limited User", "Full User"}));
      QCOMPARE(Control<QLineEdit>(&form, "Text1")->maxLength(), 12);
    }
    logIn(shell, "CHIEF", "BOSS");
    FrmAdPas form(shell.context);
    form.show();
    QCOMPARE(Items(&form), (QStringList{"Limited User", "Full User", "Sys Admin"}));
    QTest::keyClicks(Control<QLineEdit>(&form, "Text1"), "deputy");
    Choose(&form, "Sys Admin");
    Click(&form, "Command1");
    QCOMPARE(shell.dialogs.texts().back(), std::string("New User Added Successfully"));
    QVERIFY(!form.isVisible());
    ProgramState other;
    other.setProgramDirectory(shell.context.state.InstallDir);
    // A separate state reading the same install directory proves the file was written: the ID was
    // stored in upper case, with the password "MARIGOLD", at level 3.
    QCOMPARE(int(PressLogin(other, "DEPUTY", "MARIGOLD", shell.context.secrets).level), 3);
  }

  void deleteAndResetListOnlyUsersUpToTheCallersLevel() {
    test::ShellTestContext shell;
    writeUsers(shell);
    logIn(shell, "OPERATOR", "MARIGOLD");
    // Byte snapshot of the user file, so the cancelled delete can be shown to leave it untouched.
    const auto before = ReadBytes(shell.context.state.UserFilePath);

    FrmDePas remove(shell.context);
    remove.show();
    QCOMPARE(remove.windowTitle(), QString("Delete A User"));
    // Only users at or below the caller's level 2, in table order; "KX400R7TZ" and "CHIEF" are
    // left out.
    QCOMPARE(Items(&remove), (QStringList{"OPERATOR", "PILOT"}));
    QCOMPARE(Control<QComboBox>(&remove, "Combo1")->currentIndex(), -1);
    Choose(&remove, "PILOT");
    shell.dialogs.answerNext(DialogAnswer::Cancel);
    Click(&remove, "Command1");
    // The ID appears padded to 12 characters: "PILOT" plus 7 spaces.
    QCOMPARE(shell.dialogs.texts().back(), std::string("User ID  PILOT       \nwill be Deleted\nContinue?"));
    // The form closes even when the confirmation is cancelled.
    QVERIFY(!remove.isVisible());
    QVERIFY(ReadBytes(shell.context.state.UserFilePath) == before);

    FrmRePas reset(shell.context);
    reset.show();
    QCOMPARE(reset.windowTitle(), QString("Reset User Password"));
    QCOMPARE(Control<QLabel>(&reset, "Label1")->text(), QString("RESET USER PASSWORD"));
    QCOMPARE(Control<QLabel>(&reset, "Label3")->text(), QString("The reset password will be the word \"MARIGOLD\""));
    QCOMPARE(Items(&reset), (QStringList{"OPERATOR", "PILOT"}));
    Choose(&reset, "PILOT");
    Click(&reset, "Command1");  // the scripted answer to the question is OK
    QVERIFY(!reset.isVisible());
    ProgramState other;
    other.setProgramDirectory(shell.context.state.InstallDir);
    // After the reset, PILOT logs in with "MARIGOLD" and keeps level 1.
    QCOMPARE(int(PressLogin(other, "PILOT", "MARIGOLD", shell.context.secrets).level), 1);

    // Nothing chosen: the form closes without a word.
    const std::size_t shown = shell.dialogs.messages.size();
    FrmDePas empty(shell.context);
    empty.show();
    Click(&empty, "Command1");
    QVERIFY(!empty.isVisible());
    // An unchanged message count shows no dialog was raised.
    QCOMPARE(shell.dialogs.messages.size(), shown);

    logIn(shell, "CHIEF", "BOSS");
    FrmDePas all(shell.context);
    // A level 3 caller sees all four users, in slot order.
    QCOMPARE(Items(&all), (QStringList{"KX400R7TZ", "OPERATOR", "PILOT", "CHIEF"}));
  }

  void changePasswordOfTheLoggedInUser() {
    test::ShellTestContext shell;
    writeUsers(shell);
    logIn(shell, "OPERATOR", "MARIGOLD");
    FrmChPas form(shell.context);
    form.show();
    QCOMPARE(form.windowTitle(), QString("CHANGE PASSWORD"));
    // The old password and both new-password boxes are masked with '*' and take at most 12
    // characters; the ID box Text1 is not checked here.
    for (const char* entry : {"Text2", "Text3", "Text4"}) {
      auto* box = Control<QLineEdit>(&form, entry);
      QCOMPARE(box->echoMode(), QLineEdit::Password);
      QCOMPARE(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), int('*'));
      QCOMPARE(box->maxLength(), 12);
    }
    QTest::keyClicks(Control<QLineEdit>(&form, "Text1"), "operator");
    QTest::keyClicks(Control<QLineEdit>(&form, "Text2"), "marigold");
    QTest::keyClicks(Control<QLineEdit>(&form, "Text3"), "hangar7");
    // The confirmation differs from the new password only in case, and the change is still
    // accepted.
    QTest::keyClicks(Control<QLineEdit>(&form, "Text4"), "HANGAR7");
    Click(&form, "Command1");
    QCOMPARE(shell.dialogs.texts().back(), std::string("Password has been Changed Successfully"));
    QVERIFY(!form.isVisible());

    // Cancel changes nothing and says nothing.
    const std::size_t shown = shell.dialogs.messages.size();
    FrmChPas cancelled(shell.context);
    cancelled.show();
    QTest::keyClicks(Control<QLineEdit>(&cancelled, "Text1"), "operator");
    // Command2 is "&Cancel", pressed with only the ID typed.
    Click(&cancelled, "Command2");
    QVERIFY(!cancelled.isVisible());
    QCOMPARE(shell.dialogs.messages.size(), shown);
    ProgramState other;
    other.setProgramDirectory(shell.context.state.InstallDir);
    // Checked after the cancelled form as well, so the password stays at "HANGAR7" as set by the
    // first form, and the level is still 2.
    QCOMPARE(int(PressLogin(other, "OPERATOR", "HANGAR7", shell.context.secrets).level), 2);
  }
};

// Builds the application object and runs each private slot in turn; the moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(UserAdminFormsTest)
#include "user_admin_forms.moc"
