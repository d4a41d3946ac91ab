// The display road end to end: HUSK main menu "D&isplay Logs", the aircraft selection, the
// log-type chooser, the log file chooser and the type's view, and "E&xit" back to the menu.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/logs/samples/sample_logs.h"
#include "ui/main_menu.h"
#include "ui/support/shell_test_context.h"
#include "ui/tools/frm_process_logs.h"

using namespace tavo;
using tavo::test::Click;
using tavo::test::Control;
using tavo::test::VisibleForm;

// Each slot runs with a fresh ShellTestContext, so no login, aircraft or log files carry over from
// one run to the next.
class DisplayPathTest : public QObject {
  Q_OBJECT

 private slots:
  void huskMenuToTheChosenFilesViewAndBack() {
    test::ShellTestContext shell;
    // The road's log file chooser is opened through this hook, so it is set to the real
    // FrmProcessLogs before the menu is built.
    shell.context.forms.displayFromFile = [&] { ui::FrmProcessLogs::open(shell.context); };
    MainMenu menu(shell.context, shell.home.path());
    menu.load();
    QWidget* login = VisibleForm("FrmEnPas");
    QVERIFY(login);
    QTest::keyClicks(Control<QLineEdit>(login, "Text1"), "OPERATOR");
    QTest::keyClicks(Control<QLineEdit>(login, "Text2"), "MARIGOLD");
    // Set before Command1 is clicked, so the password change question the login may raise is
    // answered by declining it.
    shell.declinePasswordChangeFor("MARIGOLD");
    Click(login, "Command1");
    Click(&menu, "Command2");
    QWidget* husk = VisibleForm("frmForm2");
    QVERIFY(husk);

    Click(husk, "Command2");
    QWidget* aircraft = VisibleForm("FrmAircraft");
    QVERIFY(aircraft);
    auto* number = Control<QComboBox>(aircraft, "Combo1");
    // Selecting all first makes the typed number replace whatever the combo box already shows.
    number->lineEdit()->selectAll();
    QTest::keyClicks(number->lineEdit(), "MD900");
    Click(aircraft, "Command1");
    QVERIFY(!shell.context.state.AircraftDir.empty());
    // The samples can only be written once the aircraft form has set AircraftDir. Four xcd logs
    // are written alongside one each of data, fault and trend.
    WriteSampleLogsToAircraft(GenerateSampleLogs(9, {.data = 1, .xcd = 4, .fault = 1, .trend = 1}),
                              shell.context.state.AircraftDir);

    QWidget* seldp = VisibleForm("FrmSeldp");
    QVERIFY(seldp);
    auto* xcd = Control<QRadioButton>(seldp, "Option1_1");
    // Clicked 8 pixels in from the left at mid-height, rather than at the widget centre that QTest
    // uses by default.
    QTest::mouseClick(xcd, Qt::LeftButton, {}, QPoint(8, xcd->height() / 2));
    Click(seldp, "Command1");

    QWidget* chooser = VisibleForm("FrmProcess_logs");
    QVERIFY(chooser);
    auto* files = Control<QListWidget>(chooser, "File1");
    const auto found = files->findItems("xcd.dn", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    files->setCurrentItem(found.front());
    // setCurrentItem does not emit itemClicked, so the signal is emitted by hand to run the
    // chooser's click handling as a mouse click would.
    emit files->itemClicked(found.front());
    Click(chooser, "Command3");

    // QTRY_VERIFY polls, since the view may only appear once queued events have run.
    QTRY_VERIFY(VisibleForm("FrmExceedance"));
    QVERIFY(!VisibleForm("FrmProcess_logs"));
    QVERIFY(!husk->isVisible());
    // One entry for each of the four xcd logs written into the file.
    QCOMPARE(Control<QComboBox>(VisibleForm("FrmExceedance"), "cboLogNumber")->count(), 4);
    Click(VisibleForm("FrmExceedance"), "cmdExit");
    // The view's Exit brings back the HUSK form that was hidden while it was shown.
    QTRY_VERIFY(husk->isVisible());
    QVERIFY(!VisibleForm("FrmExceedance"));
  }
};

QTEST_MAIN(DisplayPathTest)
#include "display_path.moc"
