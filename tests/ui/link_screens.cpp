// The download and upload screens and the port dialog on the real widgets, with the real
// QSerialPort on the pseudo-terminal of a running tavo-sim.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <grp.h>
#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "../integration/sim_process.h"
#include "core/link/link_result.h"
#include "core/logs/samples/sample_aircraft.h"
#include "core/shell/aircraft_selection.h"
#include "platform/qt_serial_port.h"
#include "platform/settings.h"
#include "support/scoped_env.h"
#include "support/shell_test_context.h"
#include "support/text_lines.h"
#include "ui/link/frm_download.h"
#include "ui/link/frm_port.h"
#include "ui/link/frm_upload.h"

using namespace tavo;
using tavo::test::Click;
using tavo::test::Control;
using tavo::test::ReadBytes;
using tavo::test::SimProcess;
using tavo::test::VisibleForm;
namespace fs = std::filesystem;

namespace {

// Drives the download and upload forms and the port dialog through their real widgets, against a
// tavo-sim process whose pseudo-terminal is opened with a real QtSerialPort. Each test builds a
// LinkProgram that wires scripted dialogs, the port and the login level into one shell context. It
// then clicks controls by object name and checks three things: the messages the dialogs recorded,
// the files left in the aircraft folder or the simulator's store, and the state of the buttons.
// The table pairs each file the simulated unit serves with where a full download must leave a
// byte-identical copy, relative to the aircraft folder.
constexpr const char* kCopies[][2] = {{"data.dn", "HUSK/data/data.dn"},    {"xcd.dn", "HUSK/xcd/xcd.dn"},
                                      {"fault.dn", "HUSK/fault/fault.dn"}, {"trend.dn", "HUSK/trend/trend.dn"},
                                      {"cum.dn", "HUSK/cum/cum.dn"},       {"setup.dn", "HUSK/setup/setup.dn"}};

// Scripted dialogs that can act at two moments of a download: when a gauge moves (the user
// presses a button meanwhile) and when the result message is shown (the form is still open).
class WatchingDialogs : public test::ScriptedDialogs {
 public:
  // Runs after the base class has recorded the gauge value, so the hook sees the gauge already
  // set. It runs inside the download call, so the test can inspect or click the form mid-transfer.
  std::function<void(std::string_view gauge, double percent)> onProgress;
  // Runs before the scripted answer is returned, while the form that raised the message is still
  // open. This lets the test read labels that may be gone once the form closes.
  std::function<void()> onMessage;

  void setProgress(std::string_view gauge, double percent) override {
    ScriptedDialogs::setProgress(gauge, percent);
    if (onProgress) onProgress(gauge, percent);
  }
  DialogAnswer message(std::string_view text, DialogButtons buttons, DialogIcon icon,
                       std::string_view title) override {
    // The hook goes first on purpose: once the base answers, the form may act on the answer and
    // close.
    if (onMessage) onMessage();
    return ScriptedDialogs::message(text, buttons, icon, title);
  }
};

// A program with aircraft N900 chosen, logged in at `level`, on the serial line `device`.
struct LinkProgram {
  // Pointers to the member dialogs and port are stored in the context, so a LinkProgram must
  // outlive every form opened on it. The port is opened last, after the aircraft is chosen.
  LinkProgram(const std::string& device, int level) : port(device) {
    shell.context.dialogs = &dialogs;
    shell.context.port = &port;
    shell.context.state.CurrentUserLevel = static_cast<std::int16_t>(level);
    // The fast pace keeps transfers short; only the test that runs the simulator with line timing
    // takes seconds.
    shell.context.linkPace = LinkPace::Fast;
    // Counts returns to the HUSK main menu, so a test can check that a successful run leaves the
    // form exactly once.
    shell.context.showHuskMenu = [this] { ++huskMenuShown; };
    SelectAircraft(shell.context.state, "N900");
    port.open();
  }
  fs::path aircraft() const { return shell.context.state.AircraftDir; }

  test::ShellTestContext shell;
  WatchingDialogs dialogs;
  QtSerialPort port;
  int huskMenuShown = 0;
};

// Writes a fixed sample set, tagged with aircraft N900 to match LinkProgram, into "unit-logs"
// under dir. A write failure aborts the whole test run through qFatal instead of failing one
// check.
fs::path WriteUnitLogs(const fs::path& dir, const SampleLogCounts& counts) {
  const fs::path logs = dir / "unit-logs";
  fs::create_directories(logs);
  SampleLogs sample = GenerateSampleLogs(21, counts);
  SetSampleAircraft(sample, "N900");
  if (!WriteSampleLogFiles(sample, logs)) qFatal("cannot write the unit's logs");
  return logs;
}


// Presses an option button on its caption (a stretched option is not pressed at its middle).
void Choose(QWidget* form, const QString& option) {
  // Clicking 8 px from the left, at half height, lands on the option's indicator whatever width
  // the layout gives the button.
  auto* button = Control<QRadioButton>(form, qPrintable(option));
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// "&Select Specific Logs", option `index`, "&OK".
void SelectType(QWidget* download, int index) {
  // Command2 opens the FrmSelect chooser; Command1 on the chooser confirms. VisibleForm finds the
  // chooser by its object name among the shown windows.
  Click(download, "Command2");
  QWidget* chooser = VisibleForm("FrmSelect");
  QVERIFY(chooser);
  Choose(chooser, QString("Option1_%1").arg(index));
  Click(chooser, "Command1");
}

}  // namespace

class LinkScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // Four log types are served (1, 2, 1 and 3 records), plus one cumulative and one setup log. The
  // end counts therefore read "n / n" with those numbers and "1 / 1" for the last two.
  void allLogsLandByteForByteWithLiveCounts() {
    test::TempDir dir;
    const fs::path logs = WriteUnitLogs(dir.path(), {.data = 1, .xcd = 2, .fault = 1, .trend = 3});
    SimProcess sim({"--logs", logs.string()});
    LinkProgram program(sim.device(), 2);
    QPointer<FrmDownload> form = FrmDownload::open(program.shell.context);
    // Before a type is chosen, neither Download nor Stop may be pressed.
    QVERIFY(!Control<QPushButton>(form, "CmdDownload")->isEnabled());
    QVERIFY(!Control<QPushButton>(form, "CmdStop")->isEnabled());

    std::vector<QString> countsAtEnd;
    std::vector<bool> enabledWhileRunning;
    // Samples the three menu buttons and Download at every gauge step; all of them must stay
    // disabled for the whole transfer.
    program.dialogs.onProgress = [&](std::string_view, double) {
      for (const char* control : {"Command1", "Command2", "Command3", "CmdDownload"})
        enabledWhileRunning.push_back(Control<QPushButton>(form, control)->isEnabled());
    };
    // Captured when the result message appears, because the form closes right after it.
    program.dialogs.onMessage = [&] {
      for (const char* count : {"data_count", "xcd_count", "fault_count", "trend_count", "cum_count", "setup_count"})
        countsAtEnd.push_back(Control<QLabel>(form, count)->text());
      countsAtEnd.push_back(QString::number(Control<QProgressBar>(form, "trend_gauge")->value()));
    };
    Click(form, "Command1");
    QVERIFY(Control<QPushButton>(form, "CmdDownload")->isEnabled());
    Click(form, "CmdDownload");

    QCOMPARE(program.dialogs.texts(), std::vector<std::string>{"Communication Successful"});
    // Every served file must arrive byte for byte at its place under the aircraft folder.
    for (const auto& [served, copy] : kCopies) QCOMPARE(ReadBytes(program.aircraft() / copy), ReadBytes(logs / served));
    QCOMPARE(countsAtEnd, (std::vector<QString>{"1 / 1", "2 / 2", "1 / 1", "3 / 3", "1 / 1", "1 / 1", "100"}));
    QVERIFY(!enabledWhileRunning.empty());
    QVERIFY(std::none_of(enabledWhileRunning.begin(), enabledWhileRunning.end(), [](bool on) { return on; }));
    // QTRY_VERIFY waits, because the form may close after the click has returned. A QPointer
    // becomes null once the form is deleted.
    QTRY_VERIFY(!form);  // closed, back to the HUSK main menu
    QCOMPARE(program.huskMenuShown, 1);
  }

  void keepLogsBoxIsForTheSysAdminOnly() {
    // Only level 3 may see the keep-logs box; levels 1 and 2 must not.
    for (const int level : {1, 2, 3}) {
      LinkProgram program("/dev/null", level);
      std::unique_ptr<FrmDownload> form(new FrmDownload(program.shell.context));
      // The unique_ptr deletes the form; turning off delete-on-close keeps Qt from deleting it a
      // second time when it is closed.
      form->setAttribute(Qt::WA_DeleteOnClose, false);
      form->show();
      QCOMPARE(Control<QCheckBox>(form.get(), "Check1")->isVisible(), level == 3);
    }
  }

  // Confirming the chooser with no option picked must not enable Download, even after Command1 was
  // pressed first.
  void chooserWithoutAChoiceLeavesDownloadDisabled() {
    LinkProgram program("/dev/null", 2);
    QPointer<FrmDownload> form = FrmDownload::open(program.shell.context);
    Click(form, "Command1");
    Click(form, "Command2");
    QWidget* chooser = VisibleForm("FrmSelect");
    QVERIFY(chooser);
    Click(chooser, "Command1");
    QVERIFY(!Control<QPushButton>(form, "CmdDownload")->isEnabled());
    form->close();
  }

  void chooserClosedWithoutOkKeepsTheEarlierChoice() {
    LinkProgram program("/dev/null", 2);
    QPointer<FrmDownload> form = FrmDownload::open(program.shell.context);
    SelectType(form, 2);
    // TypeCode holds the character of the chosen option, so option 2 gives '2'.
    std::int16_t& typeCode = program.shell.context.link.TypeCode;
    QCOMPARE(typeCode, std::int16_t('2'));
    Click(form, "Command2");
    QWidget* chooser = VisibleForm("FrmSelect");
    QVERIFY(chooser);
    Choose(chooser, "Option1_4");
    // Picking an option updates TypeCode at once, before OK.
    QCOMPARE(typeCode, std::int16_t('4'));
    chooser->close();
    // Closing the chooser without OK puts the earlier value back, and Download stays enabled for
    // it.
    QCOMPARE(typeCode, std::int16_t('2'));
    QVERIFY(Control<QPushButton>(form, "CmdDownload")->isEnabled());
    form->close();
  }

  // The port name does not exist, so opening fails before any transfer starts. Exactly one message
  // must explain it.
  void portThatDoesNotOpenIsExplainedBeforeAnythingRuns() {
    LinkProgram program("/dev/tavo-no-such-port", 2);
    QPointer<FrmDownload> form = FrmDownload::open(program.shell.context);
    Click(form, "Command1");
    Click(form, "CmdDownload");
    QCOMPARE(program.dialogs.texts().size(), size_t(1));
    QVERIFY(program.dialogs.texts()[0].find("/dev/tavo-no-such-port was not found") != std::string::npos);
    // The form stays open and returns to its starting state: Command1 usable again, Download
    // disabled.
    QVERIFY(form && form->isVisible());
    QVERIFY(Control<QPushButton>(form, "Command1")->isEnabled());
    QVERIFY(!Control<QPushButton>(form, "CmdDownload")->isEnabled());
    form->close();
  }

  void faultGivesTheFailureMessageAndKeepsTheCopies() {
    test::TempDir dir;
    const fs::path logs = WriteUnitLogs(dir.path(), {.data = 0, .xcd = 0, .fault = 0, .trend = 2});
    SimProcess sim({"--logs", logs.string(), "--fault", "no-reply@9"});
    LinkProgram program(sim.device(), 2);
    // An older trend.dn is put in place first to prove that a failed download neither overwrites
    // it nor moves it aside as trend.bak.
    fs::create_directories(program.aircraft() / "HUSK/trend");
    std::ofstream(program.aircraft() / "HUSK/trend/trend.dn", std::ios::binary).write("\1\0old", 5);
    const auto before = ReadBytes(program.aircraft() / "HUSK/trend/trend.dn");
    FrmDownload* form = FrmDownload::open(program.shell.context);
    SelectType(form, 3);
    Click(form, "CmdDownload");
    // The failure names the port it used; nothing of the trend logs had come.
    QCOMPARE(program.dialogs.texts(),
             std::vector<std::string>{"ERR - Communication Failure\nSerial port: " + sim.device() +
                                      "\nTrend Logs: 0 of 2 received, not stored, kept in the TAVO"});
    QCOMPARE(ReadBytes(program.aircraft() / "HUSK/trend/trend.dn"), before);
    QVERIFY(!fs::exists(program.aircraft() / "HUSK/trend/trend.bak"));
  }

  void stopInTheMiddleOfALogEndsTheDownloadAndTheNextOneWorks() {
    test::TempDir dir;
    const fs::path logs = WriteUnitLogs(dir.path(), {.data = 1, .xcd = 2, .fault = 0, .trend = 0});
    // At the line's own pace the data log takes seconds: the stop comes in the middle of it.
    SimProcess sim({"--logs", logs.string(), "--line-timing"});
    LinkProgram program(sim.device(), 2);

    QPointer<FrmDownload> form = FrmDownload::open(program.shell.context);
    // Once the data gauge reports 5 %, Stop is clicked 300 ms later from the event loop. Giving
    // the form as context means the timer is dropped if the form is gone by then.
    program.dialogs.onProgress = [&](std::string_view gauge, double percent) {
      if (gauge == "data_gauge" && percent == 5)
        QTimer::singleShot(300, form, [&] { Click(form, "CmdStop"); });
    };
    QString dataCount;
    program.dialogs.onMessage = [&] { dataCount = Control<QLabel>(form, "data_count")->text(); };
    Click(form, "Command1");
    Click(form, "CmdDownload");
    // One account; the data log is neither stored nor kept as a partial file.
    QCOMPARE(program.dialogs.texts(),
             std::vector<std::string>{"Download stopped by the user.\n"
                                      "Data Logs: 0 of 1 received, not stored, kept in the TAVO\n"
                                      "Exceedance Logs: not downloaded\nFault Logs: not downloaded\n"
                                      "Trend Logs: not downloaded\nCumulative Log: not downloaded\n"
                                      "Setup Log: not downloaded"});
    QCOMPARE(dataCount, QString("0 / 1"));
    QVERIFY(!fs::exists(program.aircraft() / "HUSK/data/data.dn"));
    // No partial data file may remain at the download path either.
    QVERIFY(!fs::exists(program.shell.context.state.DataDownloadPath));
    QTRY_VERIFY(!form);

    // At once a new download, while the rest of the abandoned frame may still be on the line.
    program.dialogs.onProgress = nullptr;
    program.dialogs.onMessage = nullptr;
    // Cleared so the next check sees only the second download's message.
    program.dialogs.messages.clear();
    form = FrmDownload::open(program.shell.context);
    // Option 1 downloads the exceedance logs alone; its file must match the served one even if
    // leftover bytes of the stopped frame arrive first.
    SelectType(form, 1);
    Click(form, "CmdDownload");
    QCOMPARE(program.dialogs.texts(), std::vector<std::string>{"Communication Successful"});
    QCOMPARE(ReadBytes(program.aircraft() / "HUSK/xcd/xcd.dn"), ReadBytes(logs / "xcd.dn"));
  }

  void uploadOfCumArrivesByteForByte() {
    test::TempDir dir;
    const fs::path store = dir.path() / "unit-store";
    // The simulator stores what it receives in unit-store; the aircraft number matches the one
    // chosen by LinkProgram.
    SimProcess sim({"--store", store.string(), "--aircraft-number", "N900"});
    LinkProgram program(sim.device(), 2);
    QPointer<FrmUpload> form = FrmUpload::open(program.shell.context);
    // Upload stays disabled until a log type is chosen.
    QVERIFY(!Control<QPushButton>(form, "st_upload")->isEnabled());

    // No upload file yet: refused, and a new choice is needed.
    auto chooseCumulative = [&] {
      Click(form, "Command1");
      QWidget* chooser = VisibleForm("FrmSelUp");
      QVERIFY(chooser);
      // Option1_0 in FrmSelUp selects the cumulative log; its upload file is HUSK/CUM/cum.up under
      // the aircraft folder.
      Choose(chooser, "Option1_0");
      Click(chooser, "Command1");
      QVERIFY(Control<QPushButton>(form, "st_upload")->isEnabled());
    };
    chooseCumulative();
    Click(form, "st_upload");
    // With no cum.up present the upload is refused and the choice is dropped, so Upload is
    // disabled again.
    QCOMPARE(program.dialogs.texts(), std::vector<std::string>{"WARNING:  There is no file to upload"});
    QVERIFY(!Control<QPushButton>(form, "st_upload")->isEnabled());
    QVERIFY(Control<QPushButton>(form, "Command1")->isEnabled());

    SampleLogs sample = GenerateSampleLogs(4, {.data = 0, .xcd = 0, .fault = 0, .trend = 0});
    SetSampleAircraft(sample, "N900");
    // The encoded bytes are kept to compare with what the simulator stores.
    const auto cum = sample.cumulative.encode();
    fs::create_directories(program.aircraft() / "HUSK/CUM");
    std::ofstream(program.aircraft() / "HUSK/CUM/cum.up", std::ios::binary)
        .write(reinterpret_cast<const char*>(cum.data()), static_cast<std::streamsize>(cum.size()));
    // Cancel at the warning sends nothing.
    chooseCumulative();
    // answerNext sets the answer to the next dialog, the warning shown before sending; Cancel must
    // leave the store without cum.up.
    program.dialogs.answerNext(DialogAnswer::Cancel);
    Click(form, "st_upload");
    QVERIFY(!Control<QPushButton>(form, "st_upload")->isEnabled());
    QVERIFY(!fs::exists(store / "cum.up"));

    chooseCumulative();
    program.dialogs.answerNext(DialogAnswer::Ok);
    Click(form, "st_upload");
    QCOMPARE(program.dialogs.texts().back(), std::string("Communication Successful"));
    QCOMPARE(ReadBytes(store / "cum.up"), cum);
    QTRY_VERIFY(!form);
    QCOMPARE(program.huskMenuShown, 1);
  }

  void portDialogListsTheSimulatedUnitAndSaysWhyAPortFails() {
    test::TempDir dir;
    // Each SimProcess started under this scope announces its device in the temporary runtime
    // folder, where the port dialog looks for devices.
    test::ScopedEnv runtimeDir("XDG_RUNTIME_DIR", dir.path().string());  // the simulated unit announces itself here
    SimProcess sim({});
    LinkProgram program("/dev/null", 2);
    Settings settings(QString::fromStdString((dir.path() / "tavoground.ini").string()));
    program.shell.context.settings = &settings;
    // Starting from the fixed pace makes the switch to Fast visible both in the settings and in
    // the context.
    program.shell.context.linkPace = LinkPace::Fixed;

    auto openDialog = [&] {
      auto* dialog = new FrmPort(program.shell.context);
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      dialog->show();
      return dialog;
    };
    // The simulated unit is listed; choosing it (and the fast pace) moves the port there at once.
    FrmPort* dialog = openDialog();
    auto* list = Control<QListWidget>(dialog, "List1");
    // MatchStartsWith is used because the list entry may carry more text after the device path.
    const auto found = list->findItems(QString::fromStdString(sim.device()), Qt::MatchStartsWith);
    QCOMPARE(found.size(), 1);
    list->setCurrentItem(found[0]);
    QCOMPARE(Control<QLineEdit>(dialog, "Text1")->text().toStdString(), sim.device());
    Choose(dialog, "OptFast");
    // Command1 applies the choice. It must move the port, open it, save device and pace in the ini
    // file, and show no message.
    Click(dialog, "Command1");
    QVERIFY(program.dialogs.texts().empty());
    QCOMPARE(program.port.name(), sim.device());
    QVERIFY(program.port.isOpen());
    QCOMPARE(settings.serialDevice(), sim.device());
    QCOMPARE(settings.serialPace(), LinkPace::Fast);
    QCOMPARE(program.shell.context.linkPace, LinkPace::Fast);

    // A device that is not there: named, with the ports found.
    dialog = openDialog();
    Control<QLineEdit>(dialog, "Text1")->setText("/dev/tavo-no-such-port");
    Click(dialog, "Command1");
    // Still one message in total, since the successful apply above showed none.
    QCOMPARE(program.dialogs.texts().size(), size_t(1));
    const std::string missing = program.dialogs.texts()[0];
    QVERIFY2(missing.find("/dev/tavo-no-such-port was not found") != std::string::npos, missing.c_str());
    // The message also lists the ports found, which include the simulated unit.
    QVERIFY2(missing.find(sim.device()) != std::string::npos, missing.c_str());

    // A device this user may not open: the group that owns it, and what to do.
    SimProcess locked({});
    // Root can open any device, so the permission case needs a lower effective uid.
    const bool asRoot = geteuid() == 0;
    // When running as root the device is handed to dialout, if that group exists. That gives the
    // message a named group instead of root's.
    if (const group* dialout = getgrnam("dialout"); asRoot && dialout)
      QVERIFY(chown(locked.device().c_str(), static_cast<uid_t>(-1), dialout->gr_gid) == 0);
    QVERIFY(chmod(locked.device().c_str(), 0) == 0);
    struct stat info {};
    QVERIFY(stat(locked.device().c_str(), &info) == 0);
    // The expected group name is read back from the device itself, falling back to the numeric gid
    // when it has no name.
    const std::string group = getgrgid(info.st_gid) ? getgrgid(info.st_gid)->gr_name : std::to_string(info.st_gid);
    if (asRoot) QVERIFY(seteuid(65534) == 0);  // root may open anything: try as nobody
    dialog = openDialog();
    Control<QLineEdit>(dialog, "Text1")->setText(QString::fromStdString(locked.device()));
    Click(dialog, "Command1");
    // Root is restored before any check, so a failing check cannot leave the rest of the run
    // unprivileged.
    if (asRoot) QVERIFY(seteuid(0) == 0);
    QCOMPARE(program.dialogs.texts().size(), size_t(2));
    const std::string denied = program.dialogs.texts()[1];
    QVERIFY2(denied.find("no permission to use the serial port " + locked.device()) != std::string::npos,
             denied.c_str());
    QVERIFY2(denied.find("group " + group) != std::string::npos, denied.c_str());
    QVERIFY2(denied.find("usermod -aG " + group) != std::string::npos, denied.c_str());
  }
};

QTEST_MAIN(LinkScreensTest)
#include "link_screens.moc"
