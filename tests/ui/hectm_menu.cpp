// The HECTM menu on the real widgets: the trend file chosen in the log file chooser becomes
// "hectm.std" (the same bytes as tavoground-cli hectm writes), "load.int" is written beside the
// trend program, and the stand-in trend program is started and its messages shown.

#include <QFileSystemWatcher>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <fstream>

#include "core/files/safe_file.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "core/shell/safe_path.h"
#include "core/tools/hectm_launch.h"
#include "platform/qt_program_launcher.h"
#include "support/shell_test_context.h"
#include "support/text_lines.h"
#include "ui/tools/frm_hectm.h"
#include "ui/tools/frm_process_logs.h"

using namespace tavo;
using tavo::test::Click;
using tavo::test::Control;
using tavo::test::ReadFileText;
using tavo::test::VisibleForm;

namespace fs = std::filesystem;

namespace {


// A program context with an aircraft whose trend file holds `logs` trend logs, the HECTM
// hooks as the program sets them, and the real launcher. The engines' serials differ within
// their first six characters unless `alikeInSix`.
struct HectmFixture {
  explicit HectmFixture(int logs, bool alikeInSix = false) : launcher("") {
    context().launcher = &launcher;
    context().forms.hectmMenu = [this] { ui::FrmHECTM::open(context()); };
    context().forms.hectmStandardFile = [this] { return ui::FrmHECTM::exportChosenTrendFile(context()); };
    context().showMainMenu = [this] { ++mainMenuShown; };
    context().state.AircraftDir = context().state.AircraftDbRoot / "N900MD";
    trendFile = *CreateDirectoriesInside(context().state.AircraftDir, "HUSK/TREND") / "trend.dn";
    auto trend = GenerateSampleLogs(3, {.data = 0, .xcd = 0, .fault = 0, .trend = logs}).trend;
    for (std::size_t k = 0; k < trend.size(); ++k) {
      trend[k].engineSide = static_cast<std::int16_t>(k % 2);
      trend[k].engineSerial = k % 2 == 0 ? "PCE-KA2139  " : (alikeInSix ? "PCE-KA3124  " : "PCE-KB3124  ");
    }
    WriteWholeFile(trendFile, EncodeLogFile(trend));
  }
  AppContext& context() { return shell.context; }

  // Exports the trend file through the menu's first button and the chooser.
  ui::FrmHECTM* generate() {
    ui::FrmHECTM* menu = ui::FrmHECTM::open(context());
    Click(menu, "Command1");
    auto* chooser = dynamic_cast<ui::FrmProcessLogs*>(VisibleForm("FrmProcess_logs"));
    if (!chooser || menu->isVisible()) return nullptr;
    if (chooser->findChild<QLabel*>("lblPattern")->text() != "trend.*" || !chooser->chooseFile("trend.dn"))
      return nullptr;
    Click(chooser, "Command3");
    return menu;
  }

  test::ShellTestContext shell;
  test::TempDir drives;
  QtProgramLauncher launcher;
  fs::path trendFile;
  int mainMenuShown = 0;
};

}  // namespace

class HectmMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void standInOnAMappedDriveIsStartedAndItsMessagesShown() {
    HectmFixture f(4, true);
    const fs::path htrend = f.drives.path() / "C" / "Htrend";
    fs::create_directories(htrend);
    fs::copy_file(fs::path(TAVO_BIN_DIR) / "hectm-standin", htrend / "HCTM_LSF.EXE");
    f.context().driveLetters = {{'C', f.drives.path() / "C"}, {'D', f.drives.path() / "D"}};

    ui::FrmHECTM* menu = f.generate();
    QVERIFY(menu);
    QCOMPARE(menu->windowTitle(), QString("HECTM Menu"));
    // The engines' serials share their first six characters: said before the start.
    QCOMPARE(f.shell.dialogs.texts(),
             (std::vector<std::string>{"The HECTM standard file keeps 6 characters of an engine serial number:\n"
                                       "PCE-KA2139 (left) and PCE-KA3124 (right) are both PCE-KA\n"
                                       "The trend software will see these engines as one engine.",
                                       "HECTM Standard File has been Created"}));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!VisibleForm("FrmProcess_logs"));

    // The same bytes as the command line writes for that trend file.
    const fs::path cliOut = f.drives.path() / "cli.std";
    QCOMPARE(QProcess::execute(QString(TAVO_BIN_DIR) + "/tavoground-cli",
                               {"--home", QString::fromStdString(f.drives.path().string()), "hectm",
                                QString::fromStdString(f.trendFile.string()), QString::fromStdString(cliOut.string())}),
             0);
    const fs::path standard = f.context().state.InstallDir / "hectm.std";
    QCOMPARE(fs::file_size(standard), std::uintmax_t(4 * 77));
    QVERIFY(ReadFileText(standard) == ReadFileText(cliOut));
    const std::string list = ReadFileText(htrend / "load.int");
    QCOMPARE(list, (f.context().state.InstallDir / "hectm.std").string() + "\r\n" +
                       (f.context().state.InstallDir / "hectm.out").string() + "\r\n" +
                       (f.context().state.InstallDir / "hectm.msg").string() + "\r\n");

    // The stand-in writes its messages after it has started; the menu shows them when they come.
    auto* text = Control<QPlainTextEdit>(menu, "Text1");
    QTRY_VERIFY_WITH_TIMEOUT(text->toPlainText().contains("Records read: 4"), 15000);
    QVERIFY(text->toPlainText().startsWith("HECTM stand-in\nStandard file: "));
    QVERIFY(text->toPlainText().contains("Engines: "));

    Click(menu, "Command3");
    QCOMPARE(f.mainMenuShown, 1);
    QTRY_VERIFY(!VisibleForm("FrmHECTM"));
  }

  void aTooBigMessageFileIsRefusedOnce() {
    // A program that starts and leaves the messages file as it is.
    HectmFixture f(1);
    const fs::path program = *CreateDirectoriesInside(f.drives.path() / "C", "Htrend") / "HCTM_LSF.EXE";
    WriteFileAtomically(program, "#!/bin/sh\n");
    fs::permissions(program, fs::perms::owner_all);
    f.context().driveLetters = {{'C', f.drives.path() / "C"}};
    WriteFileAtomically(f.context().state.InstallDir / "hectm.msg", std::string(kHectmMessagesLimit, 'x'));

    ui::FrmHECTM* menu = f.generate();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    // A change in the program directory reaches the menu's watch; once the spy, connected after
    // the menu, has seen it, the menu has judged the messages file again.
    auto* watch = menu->findChild<QFileSystemWatcher*>();
    QVERIFY(watch);
    QSignalSpy directoryChanged(watch, &QFileSystemWatcher::directoryChanged);
    WriteFileAtomically(f.context().state.InstallDir / "unrelated.txt", "x");
    QTRY_VERIFY(directoryChanged.count() > 0);
    QCOMPARE(f.shell.dialogs.texts(), (std::vector<std::string>{"HECTM Standard File has been Created",
                                                                std::string(kHectmTooBigMessage)}));
    QCOMPARE(f.shell.dialogs.messages[1].title, std::string(kHectmTooBigTitle));
    QCOMPARE(Control<QPlainTextEdit>(menu, "Text1")->toPlainText(), QString());
    // The trend software goes on writing: the file is still too big, and not said again.
    std::ofstream(f.context().state.InstallDir / "hectm.msg", std::ios::app) << "more";
    QTest::qWait(300);  // time for the watch to report the change
    QCOMPARE(f.shell.dialogs.messages.size(), std::size_t{2});
    menu->close();
  }

  void withoutTheProgramTheFileIsCreatedAndTheMenuComesBack() {
    HectmFixture f(2);
    ui::FrmHECTM* menu = f.generate();
    QVERIFY(menu);
    QCOMPARE(f.shell.dialogs.texts(),
             (std::vector<std::string>{"Can not locate HCTM_LSF.EXE", "HECTM Standard File has been Created"}));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(fs::file_size(f.context().state.InstallDir / "hectm.std"), std::uintmax_t(2 * 77));
    QCOMPARE(Control<QPlainTextEdit>(menu, "Text1")->toPlainText(), QString());

    // The chooser's Exit goes back to the HECTM menu without writing anything.
    fs::remove(f.context().state.InstallDir / "hectm.std");
    Click(menu, "Command1");
    QWidget* chooser = VisibleForm("FrmProcess_logs");
    QVERIFY(chooser);
    Click(chooser, "Command1");
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!fs::exists(f.context().state.InstallDir / "hectm.std"));
    // Without HECTM.BAT on C:, D: or E: the activate button says so.
    f.shell.dialogs.messages.clear();
    Click(menu, "Command2");
    QCOMPARE(Control<QPushButton>(menu, "Command2")->text(), QString("&Activate Pratt and Whitney HECTM Software"));
    QCOMPARE(f.shell.dialogs.texts(), std::vector<std::string>{std::string(kHectmBatchNotFoundMessage)});
    menu->close();
  }
};

QTEST_MAIN(HectmMenuTest)
#include "hectm_menu.moc"
