// The main menu and the HUSK main menu on the real widgets: start-up, login over the menu,
// the access table per level, the serial port at start-up, and the HUSK buttons' road through
// the aircraft selection to their forms.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <fstream>

#include "core/link/serial_port.h"
#include "support/shell_test_context.h"
#include "ui/link/frm_upload.h"
#include "ui/main_menu.h"
#include "ui/program_forms.h"

using namespace tavo;
using tavo::test::Click;
using tavo::test::Control;
using tavo::test::VisibleForm;

namespace {

// Serial port whose open() always returns the result given to the constructor. It reports itself
// open only for Opened, ignores writes and never has data or line errors. Its name is checked in
// the message for a missing port.
class StubPort : public SerialPort {
 public:
  explicit StubPort(PortOpenResult result) : result_(result) {}
  PortOpenResult open() override { return result_; }
  void close() override {}
  bool isOpen() const override { return result_ == PortOpenResult::Opened; }
  void write(std::span<const std::uint8_t>) override {}
  std::size_t bytesAvailable() override { return 0; }
  std::vector<std::uint8_t> readAll() override { return {}; }
  bool takeLineError() override { return false; }
  std::string name() const override { return "/dev/ttyTEST"; }

 private:
  PortOpenResult result_;
};

class RecordingLauncher : public ProgramLauncher {
 public:
  // Records the program path and its arguments, joined by single spaces, and reports success
  // without starting anything. The third path is ignored.
  bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path&) override {
    std::string line = program.string();
    for (const auto& argument : arguments) line += " " + argument;
    programs.push_back(line);
    return true;
  }
  std::vector<std::string> programs;
};

bool Enabled(QWidget* form, const char* button) { return Control<QPushButton>(form, button)->isEnabled(); }

// A failed QVERIFY in this helper returns from the helper only. The test records the failure and
// goes on with its next check.
void Login(const char* id, const char* password) {
  QWidget* login = VisibleForm("FrmEnPas");
  QVERIFY(login);
  QTest::keyClicks(Control<QLineEdit>(login, "Text1"), id);
  QTest::keyClicks(Control<QLineEdit>(login, "Text2"), password);
  Click(login, "Command1");
}

// Types `number` into the open aircraft selection and presses "&Ok".
void ChooseAircraft(const QString& number) {
  QWidget* form = VisibleForm("FrmAircraft");
  QVERIFY(form);
  auto* box = Control<QComboBox>(form, "Combo1");
  // The box can open with the current number already in it, so the whole text is selected first
  // and the typed number replaces it instead of being appended.
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), number);
  Click(form, "Command1");
}

}  // namespace

class MenusTest : public QObject {
  Q_OBJECT

 private:
  // Loads the main menu and gets past the login form as `id`, or by closing it when null.
  void start(test::ShellTestContext& shell, MainMenu& menu, const char* id = nullptr, const char* password = nullptr) {
    menu.load();
    // The login form is opened before the menu is shown, so the menu stays hidden until the login
    // form is answered or closed.
    QVERIFY(!menu.isVisible());  // the login form comes first
    if (id) {
      shell.declinePasswordChangeFor(password);
      Login(id, password);
    } else {
      VisibleForm("FrmEnPas")->close();
    }
    QVERIFY(menu.isVisible());
    // The login's own messages are cleared so that each test's checks on the dialog texts count
    // only the messages its own steps produce.
    shell.dialogs.messages.clear();
  }

  // qFatal stops the whole run because callers use the returned pointer right away. QVERIFY cannot
  // be used here, since it returns without a value and this function returns a pointer.
  QWidget* openHuskMenu(MainMenu& menu) {
    Click(&menu, "Command2");
    QWidget* husk = VisibleForm("frmForm2");
    if (!husk || menu.isVisible()) qFatal("the HUSK main menu did not replace the main menu");
    return husk;
  }

 private slots:
  void cleanup() {
    // Forms that close delete themselves once events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void startUpPreparesTheProgramAndAsksForTheLogin() {
    test::ShellTestContext shell;
    // The aircraft database directory is removed first, so the later check proves that start-up
    // creates it.
    std::filesystem::remove_all(shell.home.path() / "AIR_CATA");
    MainMenu menu(shell.context, shell.home.path());
    QCOMPARE(menu.windowTitle(), QString("Main Menu"));
    QCOMPARE(Control<QPushButton>(&menu, "Command7")->text(), QString(" Pass&word Utils"));
    QCOMPARE(Control<QPushButton>(&menu, "cmdQuit")->text(), QString("E&xit"));
    start(shell, menu, "operator", "marigold");
    QVERIFY(std::filesystem::is_directory(shell.home.path() / "AIR_CATA"));
    QCOMPARE(Control<QLabel>(&menu, "Label1")->text(), QString("TAVO GROUND DATA PROGRAM"));
    // The date label must read as a three-letter month name, a day of one or two digits and a
    // four-digit year, separated by single spaces.
    QVERIFY(QRegularExpression("^[A-Z][a-z]{2} \\d{1,2} \\d{4}$").match(Control<QLabel>(&menu, "Label3")->text()).hasMatch());
    QVERIFY(!Control<QLabel>(&menu, "Label4")->text().isEmpty());
    QCOMPARE(menu.findChild<QTimer*>("Timer1")->interval(), 1000);
    QVERIFY(Enabled(&menu, "Command1"));
    QVERIFY(Enabled(&menu, "Command3"));
  }

  void closingTheLoginLeavesTheLevelButtonsDisabled() {
    test::ShellTestContext shell;
    MainMenu menu(shell.context, shell.home.path());
    // With the login closed no level applies, so only the buttons that do not depend on the level
    // stay enabled. Command2, which opens the HUSK menu, is one of them.
    start(shell, menu);
    QVERIFY(!Enabled(&menu, "Command1"));
    QVERIFY(!Enabled(&menu, "Command3"));
    QVERIFY(Enabled(&menu, "Command2"));
    QWidget* husk = openHuskMenu(menu);
    QVERIFY(husk);
    for (const char* button : {"Command3", "Command5", "Command8"}) QVERIFY(!Enabled(husk, button));
    for (const char* button : {"Command1", "Command2", "Command4", "Command6"}) QVERIFY(Enabled(husk, button));
  }

  void accessTableOnBothMenusForEveryLevel() {
    test::ShellTestContext shell;
    MainMenu menu(shell.context, shell.home.path());
    start(shell, menu);
    QWidget* husk = openHuskMenu(menu);
    QVERIFY(husk);
    struct Row {
      int level;
      bool mainLevelButtons;
      bool huskLevelButtons;
    };
    // Level 0 changes nothing: the states stay those of level 3 set before it.
    for (Row row : {Row{1, true, false}, Row{2, true, true}, Row{3, true, true}, Row{0, true, true}}) {
      // ApplyUserLevel updates both open menus at once. The rows run in order, so the level-0 row
      // checks the states that level 3 left behind.
      ApplyUserLevel(row.level);
      QCOMPARE(Enabled(&menu, "Command1"), row.mainLevelButtons);
      QCOMPARE(Enabled(&menu, "Command3"), row.mainLevelButtons);
      for (const char* button : {"Command3", "Command5", "Command8"}) QCOMPARE(Enabled(husk, button), row.huskLevelButtons);
      QVERIFY(Enabled(&menu, "Command2"));
      QVERIFY(Enabled(husk, "Command1"));
    }
  }

  void limitedUserGetsTheMainMenuButtonsButNotTheHuskOnes() {
    test::ShellTestContext shell;
    // A user file is written before the menu is built, so the login reads it. It holds a level-1
    // user "PILOT" in the third slot, and the lower-case id and password still log in.
    ProgramState writer;
    writer.setProgramDirectory(shell.home.path());
    writer.UserTable = DefaultUserTable({});
    writer.UserTable[2] = {PadUserId("PILOT"), 1, ComputePasswordCode("WINGS")};
    QVERIFY(WriteUserFile(writer));
    MainMenu menu(shell.context, shell.home.path());
    start(shell, menu, "pilot", "wings");
    QVERIFY(Enabled(&menu, "Command1"));
    QVERIFY(Enabled(&menu, "Command3"));
    QWidget* husk = openHuskMenu(menu);
    // Level 1 enables the main menu's level buttons but none of the HUSK menu's level buttons.
    for (const char* button : {"Command3", "Command5", "Command8"}) QVERIFY(!Enabled(husk, button));
  }

  void portHeldByAnotherProgramEndsTheProgram() {
    test::ShellTestContext shell;
    // A port already in use ends the program during load(), after a single message, and the login
    // form is never opened.
    StubPort port(PortOpenResult::InUse);
    shell.context.port = &port;
    MainMenu menu(shell.context, shell.home.path());
    menu.load();
    QCOMPARE(shell.dialogs.texts(),
             std::vector<std::string>{"Comm Port in use by other program,\nexit other program and restart this program"});
    QVERIFY(shell.ended);
    QVERIFY(!VisibleForm("FrmEnPas"));
  }

  void missingPortIsReportedAndTheProgramGoesOn() {
    test::ShellTestContext shell;
    // A port that cannot be found gives one message naming the port, and start-up goes on to the
    // login form.
    StubPort port(PortOpenResult::NotFound);
    shell.context.port = &port;
    MainMenu menu(shell.context, shell.home.path());
    menu.load();
    QCOMPARE(shell.dialogs.messages.size(), size_t(1));
    QVERIFY(shell.dialogs.texts()[0].find("/dev/ttyTEST") != std::string::npos);
    QVERIFY(shell.dialogs.texts()[0].find("downloads and uploads need the port") != std::string::npos);
    QVERIFY(!shell.ended);
    QVERIFY(VisibleForm("FrmEnPas"));
    VisibleForm("FrmEnPas")->close();
    QVERIFY(menu.isVisible());
    QCOMPARE(shell.context.port, static_cast<SerialPort*>(&port));  // kept for the link to report on
  }

  // The aircraft box opens with the current number selected, so a typed number replaces it
  // (the upload form once read "Upload Logs - N900N900"); the HUSK menu's captions keep their
  // width when a longer number comes to be shown.
  void aTypedAircraftNumberReplacesTheShownOne() {
    test::ShellTestContext shell;
    shell.context.forms.upload = [&] { FrmUpload::open(shell.context); };
    MainMenu menu(shell.context, shell.home.path());
    start(shell, menu, "OPERATOR", "MARIGOLD");
    QWidget* husk = openHuskMenu(menu);
    // The menu window is waited for until it is exposed, so the mouse clicks below land on a shown
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(husk));
    // The wide eight-character number sits between two short ones. Each pass checks that the
    // upload title holds exactly the typed number, which proves it replaced the shown one, and
    // that the caption is at least as wide as its text needs. The QTRY checks wait for events that
    // show the menu and lay it out again.
    for (const char* typed : {"N900", "WWWWWWWW", "N900"}) {
      QTest::mouseClick(Control<QPushButton>(husk, "Command5"), Qt::LeftButton);
      QWidget* selection = VisibleForm("FrmAircraft");
      QVERIFY(selection);
      QTest::keyClicks(Control<QComboBox>(selection, "Combo1")->lineEdit(), typed);
      QTest::mouseClick(Control<QPushButton>(selection, "Command1"), Qt::LeftButton);
      QWidget* upload = VisibleForm("FrmUpload");
      QVERIFY(upload);
      QCOMPARE(upload->windowTitle(), QString("Upload Logs - ") + typed);
      upload->close();
      QTRY_VERIFY(husk->isVisible());
      auto* caption = Control<QLabel>(husk, "Label2");
      QTRY_VERIFY2(caption->width() >= caption->sizeHint().width(), typed);
    }
  }

  void huskButtonsAskForTheAircraftThenOpenTheirForm() {
    test::ShellTestContext shell;
    int downloads = 0, modifies = 0, archives = 0;
    // Counters stand in for the target forms, so each check can count how many times a HUSK button
    // reached its target.
    shell.context.forms.download = [&] { ++downloads; };
    shell.context.forms.modifyCreate = [&] { ++modifies; };
    shell.context.forms.archive = [&] { ++archives; };
    MainMenu menu(shell.context, shell.home.path());
    start(shell, menu, "OPERATOR", "MARIGOLD");
    QWidget* husk = openHuskMenu(menu);

    Click(husk, "Command1");
    QVERIFY(VisibleForm("FrmAircraft"));
    QCOMPARE(downloads, 0);  // not before the selection closes
    // The typed number is upper-cased and padded with blanks to eight characters, "N900MD" plus
    // two blanks. The engine type takes the first entry, "PWC", and the aircraft's directory tree
    // is created.
    ChooseAircraft("n900md");
    QCOMPARE(downloads, 1);
    QVERIFY(!husk->isVisible());
    QCOMPARE(Control<QLabel>(husk, "Label5")->text(), QString("N900MD  "));
    QCOMPARE(Control<QLabel>(husk, "Label7")->text(), QString("PWC"));
    QVERIFY(std::filesystem::is_directory(shell.home.path() / "AIR_CATA" / "N900MD" / "HUSK" / "xcd"));

    // Opening the download target hid the HUSK menu and the counting callback does not show it
    // again, so the test brings the menu back itself.
    shell.context.showHuskMenu();
    QVERIFY(husk->isVisible());
    Click(husk, "Command3");
    VisibleForm("FrmAircraft")->close();  // closed without "&Ok": back to the menu, nothing opened
    QCOMPARE(modifies, 0);
    QVERIFY(husk->isVisible());
    QCOMPARE(shell.context.state.AircraftName, std::string("N900MD"));
    // Esc, even after a refused blank number, keeps the aircraft the program had.
    Click(husk, "Command3");
    QWidget* selection = VisibleForm("FrmAircraft");
    QVERIFY(selection);
    Control<QComboBox>(selection, "Combo1")->lineEdit()->clear();
    Click(selection, "Command1");
    QVERIFY(selection->isVisible());  // refused: the number is blank
    // While the refused blank number is shown, the program's aircraft number is eight blanks. Esc
    // then puts back the previous number, "N900MD" with its padding.
    QCOMPARE(shell.context.state.AircraftNumber, std::string(8, ' '));
    QTest::keyClick(selection, Qt::Key_Escape);
    QVERIFY(!VisibleForm("FrmAircraft"));
    QCOMPARE(modifies, 0);
    QCOMPARE(shell.context.state.AircraftNumber, std::string("N900MD  "));
    QCOMPARE(Control<QLabel>(husk, "Label5")->text(), QString("N900MD  "));
    Click(husk, "Command3");
    ChooseAircraft("N900MD");
    QCOMPARE(modifies, 1);
    // Reaching the modify/create target through the selection sets the edit mode to 1.
    QCOMPARE(shell.context.state.LogEditMode, std::int16_t(1));

    shell.context.showHuskMenu();
    Click(husk, "Command8");
    QCOMPARE(archives, 1);
    QVERIFY(!VisibleForm("FrmAircraft"));  // no aircraft selection
    QVERIFY(husk->isVisible());            // the menu stays

    // A target that this program does not have says so and the menu stays.
    Click(husk, "Command5");
    // No upload target is connected in this test, so the upload button passes through the
    // selection and then reports that the target is not available.
    ChooseAircraft("N900MD");
    QCOMPARE(shell.dialogs.messages.size(), size_t(2));  // after the blank number's
    QVERIFY(shell.dialogs.texts().back().find("not available") != std::string::npos);
    QVERIFY(husk->isVisible());

    // Command6 leaves the HUSK menu and shows the main menu again.
    Click(husk, "Command6");
    QVERIFY(menu.isVisible());
    QVERIFY(!VisibleForm("frmForm2"));
  }

  void displayChooserOpensTheFileChooserForTheChosenType() {
    test::ShellTestContext shell;
    int displays = 0;
    shell.context.forms.displayFromFile = [&] { ++displays; };
    MainMenu menu(shell.context, shell.home.path());
    start(shell, menu, "OPERATOR", "MARIGOLD");
    QWidget* husk = openHuskMenu(menu);
    // The edit mode is set to 1 beforehand, so the check below proves that the display path resets
    // it to 0.
    shell.context.state.LogEditMode = 1;

    Click(husk, "Command2");
    ChooseAircraft("MD900");
    QCOMPARE(shell.context.state.LogEditMode, std::int16_t(0));
    QWidget* chooser = VisibleForm("FrmSeldp");
    QVERIFY(chooser);
    QVERIFY(!husk->isVisible());
    QCOMPARE(chooser->windowTitle(), QString("Select Logs"));
    // The chooser opens with none of its six log-type buttons checked.
    for (int i = 0; i < 6; ++i) QVERIFY(!Control<QRadioButton>(chooser, qPrintable(QString("Option1_%1").arg(i)))->isChecked());
    auto* trend = Control<QRadioButton>(chooser, "Option1_3");
    QCOMPARE(trend->text(), QString("&Trend Logs"));
    QTest::mouseClick(trend, Qt::LeftButton, {}, QPoint(8, trend->height() / 2));  // on its caption
    // The selected log type is the index in the button's name: Option1_3 gives 3.
    QCOMPARE(shell.context.state.SelectedLogType, std::int16_t(3));
    Click(chooser, "Command1");
    QCOMPARE(displays, 1);
    QVERIFY(!VisibleForm("FrmSeldp"));
    QVERIFY(!husk->isVisible());

    // "&Ok" without a choice goes back to the HUSK main menu without opening anything.
    shell.context.showHuskMenu();
    Click(husk, "Command2");
    ChooseAircraft("MD900");
    Click(VisibleForm("FrmSeldp"), "Command1");
    QCOMPARE(displays, 1);
    QVERIFY(husk->isVisible());

    // Enter is "&Ok"; Esc goes back to the menu as the close box does.
    Click(husk, "Command2");
    ChooseAircraft("MD900");
    chooser = VisibleForm("FrmSeldp");
    Control<QRadioButton>(chooser, "Option1_1")->click();
    // The key clicks go to the chooser only once it is the active window, so the test waits for
    // that first.
    QVERIFY(QTest::qWaitForWindowActive(chooser));
    QTest::keyClick(chooser, Qt::Key_Return);
    QCOMPARE(displays, 2);
    QCOMPARE(shell.context.state.SelectedLogType, std::int16_t(1));
    shell.context.showHuskMenu();
    Click(husk, "Command2");
    ChooseAircraft("MD900");
    chooser = VisibleForm("FrmSeldp");
    QVERIFY(QTest::qWaitForWindowActive(chooser));
    QTest::keyClick(chooser, Qt::Key_Escape);
    QVERIFY(!VisibleForm("FrmSeldp"));
    QVERIFY(husk->isVisible());
    QCOMPARE(displays, 2);
  }

  void aircraftSelectionCutsRefusesAndCreates() {
    test::ShellTestContext shell;
    MainMenu menu(shell.context, shell.home.path());
    start(shell, menu, "OPERATOR", "MARIGOLD");
    QWidget* husk = openHuskMenu(menu);
    shell.context.forms.download = [] {};
    Click(husk, "Command1");
    QWidget* form = VisibleForm("FrmAircraft");
    QCOMPARE(form->windowTitle(), QString("Select Aircraft"));
    auto* engine = Control<QComboBox>(form, "Combo2");
    // The engine box holds two fixed entries, "PWC" first and "TEC" second, and cannot be typed
    // into.
    QCOMPARE(engine->count(), 2);
    QCOMPARE(engine->itemText(0), QString("PWC"));
    QVERIFY(!engine->isEditable());

    // No aircraft yet: the box starts empty, so a typed number is not cut away behind the
    // blank padding of the stored number.
    QTest::keyClicks(Control<QComboBox>(form, "Combo1")->lineEdit(), "md900");
    QCOMPARE(Control<QComboBox>(form, "Combo1")->currentText(), QString("md900"));
    // The typed test text is cleared again, so the blank-number step below really submits an empty
    // box.
    Control<QComboBox>(form, "Combo1")->lineEdit()->clear();

    // Blank number: the message, and the form stays open.
    ChooseAircraft("");
    QCOMPARE(shell.dialogs.texts().back(), std::string("An Aircraft Number MUST\nbe Selected"));
    QVERIFY(form->isVisible());

    // A number that would leave the database: refused, nothing created.
    ChooseAircraft("../x");
    QVERIFY(shell.dialogs.texts().back().find("cannot be used") != std::string::npos);
    QVERIFY(form->isVisible());
    QVERIFY(!std::filesystem::exists(shell.home.path() / "x"));

    // A ninth character is cut off while typing; the number is kept in upper case.
    auto* box = Control<QComboBox>(form, "Combo1");
    box->lineEdit()->selectAll();
    // Nine letters are typed but only eight are kept, "abcdefgh". On acceptance the number is
    // stored upper-cased as "ABCDEFGH", together with the second engine type, "TEC".
    QTest::keyClicks(box->lineEdit(), "abcdefghi");
    QCOMPARE(box->currentText(), QString("abcdefgh"));
    engine->setCurrentIndex(1);
    Click(form, "Command1");
    QVERIFY(!VisibleForm("FrmAircraft"));
    QCOMPARE(shell.context.state.AircraftNumber, std::string("ABCDEFGH"));
    QCOMPARE(shell.context.state.EngineType, std::string("TEC"));
    const auto dir = shell.home.path() / "AIR_CATA" / "ABCDEFGH";
    for (const char* sub : {"BMS", "HUSK/cum", "HUSK/setup", "HUSK/fault", "HUSK/trend", "HUSK/data", "HUSK/xcd"})
      QVERIFY2(std::filesystem::is_directory(dir / sub), sub);

    // Opened again, it lists the aircraft and preselects the engine type.
    shell.context.showHuskMenu();
    Click(husk, "Command1");
    form = VisibleForm("FrmAircraft");
    // On reopening, the stored aircraft is the first entry in the number box, and the engine box
    // is preselected to its engine type.
    QCOMPARE(Control<QComboBox>(form, "Combo1")->findText("ABCDEFGH"), 0);
    QCOMPARE(Control<QComboBox>(form, "Combo2")->currentText(), QString("TEC"));
    QCOMPARE(Control<QLabel>(form, "Label5")->text(), QString("ABCDEFGH"));
    QCOMPARE(Control<QComboBox>(form, "Combo1")->currentText(), QString("ABCDEFGH"));
    form->close();
  }

  void bmsLaunchAsksForTheAircraftThenStartsTheTransferProgram() {
    test::ShellTestContext shell;
    RecordingLauncher launcher;
    // The recording launcher replaces the real one, so no program is started and the command line
    // can be compared.
    shell.context.launcher = &launcher;
    std::ofstream(shell.home.path() / "BMSXFER.EXE") << "xfer";
    std::ofstream(shell.home.path() / "BMSLOAD.EXE") << "load";
    MainMenu menu(shell.context, shell.home.path());
    // These credentials must log in with a level that enables Command1, which is disabled when no
    // user is logged in.
    start(shell, menu, "KX400R7TZ", "ROTOR-900");
    Click(&menu, "Command1");
    ChooseAircraft("ab cd");
    QCOMPARE(shell.dialogs.texts().front(), std::string("Activate the Chadwick-Helmuth BMS Software\n\nContinue?"));
    // A new aircraft "AB CD" has its BMS directory, but the launch looks below "AB".
    QCOMPARE(shell.dialogs.texts().back(), std::string("Cannot find BMSXFER.EXE file"));
    QVERIFY(launcher.programs.empty());

    // Once the BMS directory exists under "AB", the launch goes ahead and records the program path
    // below it with the arguments "/E100 /PW".
    std::filesystem::create_directories(shell.home.path() / "AIR_CATA" / "AB" / "BMS");
    Click(&menu, "Command1");
    ChooseAircraft("ab cd");
    QCOMPARE(launcher.programs, std::vector<std::string>{(shell.home.path() / "AIR_CATA" / "AB" / "BMS" / "BMSXFER.EXE").string() + " /E100 /PW"});
    // The launch does not hide the main menu.
    QVERIFY(menu.isVisible());  // the main menu stays open
  }

  void infoBoxAndExit() {
    test::ShellTestContext shell;
    MainMenu menu(shell.context, shell.home.path());
    start(shell, menu);
    // The info item shows one information box titled "TAVOGROUND", and Exit then ends the program
    // with exit code 0.
    menu.findChild<QAction*>("mnuInfo")->trigger();
    QCOMPARE(shell.dialogs.messages.size(), size_t(1));
    QCOMPARE(shell.dialogs.messages[0].icon, DialogIcon::Information);
    QCOMPARE(shell.dialogs.messages[0].title, std::string("TAVOGROUND"));
    QVERIFY(shell.dialogs.texts()[0].find("Category A MD900 with PW207E Engines") != std::string::npos);
    Click(&menu, "cmdQuit");
    QVERIFY(shell.ended);
    QCOMPARE(shell.exitCode, 0);
  }

  // The program connects every menu target, so none of its menu items says "is not available".
  void programConnectsEveryMenuTarget() {
    // A fresh context is connected by ConnectProgramForms alone. Each target is checked under its
    // own name, so a failure names the missing target.
    AppContext context;
    ConnectProgramForms(context);
    const AppContext::Forms& forms = context.forms;
    const std::pair<const char*, bool> targets[] = {
        {"download", bool(forms.download)},
        {"displayFromFile", bool(forms.displayFromFile)},
        {"modifyCreate", bool(forms.modifyCreate)},
        {"printSelection", bool(forms.printSelection)},
        {"upload", bool(forms.upload)},
        {"archive", bool(forms.archive)},
        {"hectmMenu", bool(forms.hectmMenu)},
        {"passwordUtilities", bool(forms.passwordUtilities)},
        {"cumulativeEditor", bool(forms.cumulativeEditor)},
        {"setupEditor", bool(forms.setupEditor)},
        {"hectmStandardFile", bool(forms.hectmStandardFile)},
    };
    for (const auto& [name, connected] : targets) QVERIFY2(connected, name);
  }
};

QTEST_MAIN(MenusTest)
#include "menus_test.moc"
