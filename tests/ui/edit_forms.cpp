// The cumulative edit forms and the setup edit sheets on the real widgets: boxes checked when
// left (accepted, refused with the stored value back and the focus returned), masked boxes,
// the left and right forms in step, the exit with its date check and save question, the
// selection form of the modify path and the loaders opening the edit forms.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <fstream>
#include <iterator>

#include "core/logs/common/entry_rules.h"
#include "core/logs/cumulative/new_cumulative_log.h"
#include "core/logs/setup/new_setup_log.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "ui/edit/cumulative_edit.h"
#include "ui/edit/edit_window.h"
#include "ui/edit/frm_sel_cr.h"
#include "ui/edit/setup_edit.h"
#include "ui/support/form_controls.h"
#include "ui/support/view_fixture.h"
#include "ui/tools/frm_process_logs.h"
#include "ui/views/log_display.h"

using namespace tavo;
using namespace tavo::test;
using namespace tavo::ui;

namespace {

// Kept as a std::string so it can sit in the expected-message vectors beside the other texts built
// with std::string(...).
const std::string kRange(kOutOfRangeMessage);

// The modify path of a fixture: the loaders open the edit forms. Edit forms still open when
// the test ends are left without saving.
struct EditFixture : ViewFixture {
  EditFixture() {
    context.state.LogEditMode = 1;
    // The number picks the form shown first: 0 is the left-engine cumulative form, and 1 opens
    // FrmEdCum2, as the exit test shows. The setup editor starts on the form the tests find as
    // FrmEdSt1.
    context.forms.cumulativeEditor = [this] { CumulativeEdit::open(context, 0); };
    context.forms.setupEditor = [this] { SetupEdit::open(context, 1); };
    // Gives a save on exit a folder to write cum.up and setup.up into.
    std::filesystem::create_directories(context.state.AircraftDir / "HUSK" / "CUM");
    std::filesystem::create_directories(context.state.AircraftDir / "HUSK" / "SETUP");
  }
  ~EditFixture() {
    // Month and day are reset to 1 before closing, because an exit with month 0 is refused (see
    // the exit tests) and would leave a form open.
    context.logs.cumulative.timeStamp.month = context.logs.cumulative.timeStamp.day = 1;
    context.logs.setup.configChangeTimeStamp.month = context.logs.setup.configChangeTimeStamp.day = 1;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<EditWindow*>(w) && w->isVisible()) {
        // Each close raises the save question, and answering No leaves without writing a file.
        dialogs.answerNext(DialogAnswer::No);
        w->close();
      }
  }
  // The files a Yes on exit writes, beside the .dn logs the tests load.
  std::filesystem::path cumUp() const { return context.state.AircraftDir / "HUSK" / "CUM" / "cum.up"; }
  std::filesystem::path setupUp() const { return context.state.AircraftDir / "HUSK" / "SETUP" / "setup.up"; }
};

QWidget* ActiveForm(const char* name) {
  QWidget* form = TopLevel(name);
  // Returns null for a form that exists but never becomes the active window, since the focus
  // checks below need it active.
  if (form && !QTest::qWaitForWindowActive(form)) return nullptr;
  return form;
}

QLineEdit* Box(QWidget* form, const QString& name) {
  auto* box = form->findChild<QLineEdit*>(name);
  // Aborts the run with the box's name instead of crashing later on a null pointer.
  if (!box) qFatal("no box %s", qPrintable(name));
  return box;
}

// Types `text` over the box's content, then leaves it for `next`, as a person would.
void TypeAndLeave(QWidget* form, const QString& box, const QString& text, const QString& next) {
  QLineEdit* edit = Box(form, box);
  edit->setFocus();
  edit->selectAll();
  // Backspace clears the box with a real keystroke, so the box counts as typed into even when
  // `text` is empty. This is how the "" case for NumberOfFlights reaches the check.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  // Moving the focus away is what runs the box's check.
  Box(form, next)->setFocus();
}

// There is no null check, so the label must exist on the form.
QString LabelText(QWidget* form, const char* name) { return form->findChild<QLabel*>(name)->text(); }


}  // namespace

class EditFormsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every slot and closes any windows a failed check left open.
  void cleanup() { CloseAllWindows(); }

  void cumulativeBoxesAcceptOrRefuseWhenLeft() {
    EditFixture f;
    CumulativeRecord r = NewCumulativeRecord();
    r.totalFlightTime = 12345;
    r.numberOfFlights = 3;
    f.choose(f.writeAircraftFile("HUSK/CUM/cum.dn", r.encode()));
    QVERIFY(DisplayCumulativeLogFile(f.context).ok);
    QWidget* left = ActiveForm("FrmEdCum");
    QVERIFY(left);
    // With LogEditMode 1 the edit form takes the place of the cumulative display form.
    QVERIFY(!TopLevel("FrmCumDis"));
    QCOMPARE(left->windowTitle(), QString("Cumulative Log Edit Screen (Left Engine) - cum.dn"));
    // The stored 12345 is shown in hundredths, as 123.45.
    QCOMPARE(Box(left, "TotalFlightTime")->text(), QString("123.45"));
    QCOMPARE(Box(left, "Hour")->text(), QString("01"));
    CumulativeRecord& current = f.context.logs.cumulative;

    struct Case {
      const char* box;
      const char* typed;
      std::vector<std::string> messages;
      const char* shown;  // what the box shows afterwards
      bool focusBack;
    };
    // The rows run in order on one record, so a refusal restores whatever the row before stored.
    // For example, "10000" falls back to the 9999.99 accepted just above it. "12.5x" raises two
    // messages, the invalid number and then the range. An empty NumberOfFlights is taken as 0, and
    // ImpellerCycles 2.5 is stored as 2.
    const Case cases[] = {
        {"TotalFlightTime", "9999.99", {}, "9999.99", false},
        {"TotalFlightTime", "10000", {kRange}, "9999.99", true},
        {"TotalFlightTime", "12.5x", {std::string(kInvalidFloatMessage), kRange}, "9999.99", true},
        {"NumberOfFlights", "-1", {kRange}, "3", true},
        {"NumberOfFlights", "", {}, "0", false},
        {"GearBoxTso", "50000", {}, "50000.00", false},
        {"ImpellerCycles", "2.5", {}, "2", false},
        {"Month", "13", {std::string(kMonthMessage)}, "01", true},
        {"Month", "1x", {std::string(kInvalidIntegerMessage)}, "1", true},
        {"Hour", "24", {std::string(kHoursMessage)}, "1", true},
        {"Hour", "23", {}, "23", false},
    };
    for (const Case& c : cases) {
      f.dialogs.messages.clear();
      // Leaves each box for ChipBurnCount, or for Day when the box is ChipBurnCount itself, so the
      // focus always really moves.
      const QString next = QString(c.box) == "ChipBurnCount" ? "Day" : "ChipBurnCount";
      TypeAndLeave(left, c.box, c.typed, next);
      const QString where = QString("%1 <- \"%2\"").arg(c.box, c.typed);
      // texts() lists, in order, each message the scripted dialogs received since the clear above.
      QVERIFY2(f.dialogs.texts() == c.messages, qPrintable(where));
      QCOMPARE(Box(left, c.box)->text(), QString(c.shown));
      // The focus stays in the box exactly when the entry was refused.
      QVERIFY2((QApplication::focusWidget() == Box(left, c.box)) == c.focusBack, qPrintable(where));
    }
    // 999999 is 9999.99 in hundredths, and GearBoxTso's 50000 becomes 5000000 the same way. The
    // month stays 1 after both of its refusals.
    QCOMPARE(current.totalFlightTime, 999999);
    QCOMPARE(current.numberOfFlights, std::int16_t(0));
    QCOMPARE(current.engines[0].gearBoxTsoTime, 5000000);
    QCOMPARE(current.engines[0].impellerCycles, std::int16_t(2));
    QCOMPARE(current.timeStamp.month, std::uint8_t(1));
    QCOMPARE(current.timeStamp.hour, std::uint8_t(23));

    // Passing through a box without typing checks nothing and changes nothing, even a value
    // the entry rules would refuse (as a loaded log may hold).
    f.dialogs.messages.clear();
    // setText is not typing, so the refused-looking value passes through unchecked.
    Box(left, "TotalFlightTime")->setText("99999999");
    Box(left, "TotalFlightTime")->setFocus();
    Box(left, "LastFlightTime")->setFocus();
    Box(left, "Day")->setFocus();
    QVERIFY(f.dialogs.messages.empty());
    QCOMPARE(Box(left, "TotalFlightTime")->text(), QString("99999999"));
    QCOMPARE(current.totalFlightTime, 999999);
  }

  void maskedBoxesStoreUpperCaseAndTheFormsStayInStep() {
    EditFixture f;
    // With CreateNewLog set, the form opens on a fresh record and its title ends in "new log".
    f.context.state.CreateNewLog = 1;
    NewCumulativeLog(f.context);
    QWidget* left = ActiveForm("FrmEdCum");
    QVERIFY(left);
    QVERIFY(left->windowTitle().endsWith("new log"));
    QLineEdit* serial = Box(left, "EngineSerial");
    // A new record's serial is twelve X characters, and the box shows it through its mask.
    QCOMPARE(serial->displayText(), QString("XXXXXXXXXXXX"));
    QCOMPARE(Box(left, "AircraftNo")->displayText(), QString("XXXXXXXX"));
    TypeAndLeave(left, "EngineSerial", "ab12", "NumberOfFlights");
    // The mask pads the display with underscores, while the record stores the entry in upper case
    // padded with spaces to 12.
    QCOMPARE(serial->displayText(), QString("ab12________"));
    CumulativeRecord& r = f.context.logs.cumulative;
    QCOMPARE(r.engineSerial[0], std::string("AB12        "));
    // Only the left engine's serial changes.
    QCOMPARE(r.engineSerial[1], std::string(12, 'X'));
    TypeAndLeave(left, "AircraftNo", "n9a", "NumberOfFlights");
    QCOMPARE(r.aircraftNumber, std::string("N9A         "));
    TypeAndLeave(left, "NumberOfFlights", "77", "TotalFlightTime");
    TypeAndLeave(left, "TotalFlightTime", "123.4", "NumberOfFlights");

    Click(left, "cmdRightEngine");
    QWidget* right = ActiveForm("FrmEdCum2");
    QVERIFY(right);
    // The right form replaces the left one rather than opening beside it.
    QTRY_VERIFY(!TopLevel("FrmEdCum"));
    // Fields shared by both engines are labels on the right form, showing what was typed on the
    // left: 123.4 appears as 123.40.
    QCOMPARE(right->findChildren<QLineEdit*>("NumberOfFlights").size(), 0);  // labels here
    QCOMPARE(LabelText(right, "NumberOfFlights"), QString("77"));
    QCOMPARE(LabelText(right, "TotalFlightTime"), QString("123.40"));
    QCOMPARE(LabelText(right, "AircraftNo"), QString("N9A         "));
    QCOMPARE(LabelText(right, "Month"), QString("01"));
    QCOMPARE(right->findChild<QPushButton*>("cmdLeftEngine")->text(), QString("&Left   Engine"));
    TypeAndLeave(right, "GearBoxSso", "41", "GearBoxFso");
    // The right form edits engines[1] only.
    QCOMPARE(r.engines[1].gearBoxSsoCount, std::int16_t(41));
    QCOMPARE(r.engines[0].gearBoxSsoCount, std::int16_t(0));

    Click(right, "cmdLeftEngine");
    left = ActiveForm("FrmEdCum");
    QVERIFY(left);
    QCOMPARE(Box(left, "NumberOfFlights")->text(), QString("77"));
    QCOMPARE(Box(left, "GearBoxSso")->text(), QString("0"));
    // Switching forms saves nothing; only the exit's Yes writes cum.up.
    QVERIFY(!std::filesystem::exists(f.cumUp()));
  }

  void moveButtonsKeepTheFormWhileTheTypedEntryIsRefused() {
    struct Case {
      void (*openNew)(AppContext&);
      const char* form;
      const char* box;
      const char* typed;
      std::string message;
      const char* button;
      const char* other;  // the form the button leads to
    };
    const Case cases[] = {
        {NewCumulativeLog, "FrmEdCum", "TotalFlightTime", "10000", kRange, "cmdRightEngine", "FrmEdCum2"},
        {NewSetupLog, "FrmEdSt1", "Minute", "60", std::string(kMinutesMessage), "cmdSheet2", "FrmEdSt2"},
        {NewSetupLog, "FrmEdSt1", "Minute", "60", std::string(kMinutesMessage), "cmdSheet3", "FrmEdSt3"},
    };
    for (const Case& c : cases) {
      const QString where = QString("%1 <- \"%2\", %3").arg(c.box, c.typed, c.button);
      EditFixture f;
      f.context.state.CreateNewLog = 1;
      c.openNew(f.context);
      QWidget* form = ActiveForm(c.form);
      QVERIFY2(form, qPrintable(where));
      // Typed, the box not yet left: the button checks it before moving on.
      QLineEdit* edit = Box(form, c.box);
      // Kept to check that the refusal puts the stored value back.
      const QString stored = edit->text();
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, c.typed);
      // The button pressed without moving the focus: a mouse press would first leave the box,
      // whose own check (its message answered at once by the scripted dialogs, where the user
      // would still hold the button) restores the box before the button's check runs.
      Control<QPushButton>(form, c.button)->click();
      // Exactly one message, the button's own check, because the focus never left the box.
      QVERIFY2(f.dialogs.texts() == std::vector<std::string>{c.message}, qPrintable(where));
      QVERIFY2(form->isVisible() && !TopLevel(c.other), qPrintable(where));
      // The refused text is replaced by the stored value.
      QCOMPARE(edit->text(), stored);
    }
  }

  void menusWriteTheEntryBeingTyped() {
    EditFixture f;
    NewCumulativeLog(f.context);
    QWidget* left = ActiveForm("FrmEdCum");
    QVERIFY(left);
    // Typed, the box not yet left: the menu checks it before writing.
    QLineEdit* flights = Box(left, "NumberOfFlights");
    flights->setFocus();
    flights->selectAll();
    QTest::keyClicks(flights, "55");
    QAction* write = left->findChild<QAction*>("mnuCreateAscii");
    QCOMPARE(write->text(), QString("&Create ASCII File"));
    // The log is the one in memory: there is no file to export as CSV.
    QVERIFY(!left->findChild<QAction*>("mnuExportCsv"));
    // Triggering the action checks the typed "55", stores it, and writes cum.txt beside the log,
    // naming that file in its message.
    write->trigger();
    QCOMPARE(f.context.logs.cumulative.numberOfFlights, std::int16_t(55));
    const auto cumText = f.context.state.AircraftDir / "HUSK" / "CUM" / "cum.txt";
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{"File Generated\n" + cumText.string()});
    const std::string written = ReadFileText(cumText);
    // The count appears with spaces on both sides in the written text.
    QVERIFY(written.find(" 55 ") != std::string::npos);
  }

  void exitChecksTheDateThenAsksToSave() {
    EditFixture f;
    CumulativeRecord r = NewCumulativeRecord();
    // Month 0 is loaded from the file, so the first exit stops at the date check before any save
    // question.
    r.timeStamp.month = 0;
    f.choose(f.writeAircraftFile("HUSK/CUM/cum.dn", r.encode()));
    QVERIFY(DisplayCumulativeLogFile(f.context).ok);
    QWidget* left = ActiveForm("FrmEdCum");
    QVERIFY(left);

    Click(left, "cmdExit");
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{std::string(kMonthMessage)});
    QVERIFY(left->isVisible());
    TypeAndLeave(left, "Month", "5", "Day");

    f.dialogs.messages.clear();
    // Cancel keeps the form open with its edits.
    f.dialogs.answerNext(DialogAnswer::Cancel);
    Click(left, "cmdExit");
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{kSaveQuestion});
    QCOMPARE(f.dialogs.messages[0].buttons, DialogButtons::YesNoCancel);
    QVERIFY(left->isVisible());

    TypeAndLeave(left, "NumberOfFlights", "12", "Day");
    // No closes the form without writing, keeps the edits in memory and shows the HUSK menu once.
    f.dialogs.answerNext(DialogAnswer::No);
    Click(left, "cmdExit");
    QTRY_VERIFY(!TopLevel("FrmEdCum"));
    QCOMPARE(f.huskMenuShown, 1);
    QVERIFY(!std::filesystem::exists(f.cumUp()));
    QCOMPARE(f.context.logs.cumulative.numberOfFlights, std::int16_t(12));  // kept in memory

    // Yes writes cum.up from the record in memory.
    CumulativeEdit::open(f.context, 1);
    QWidget* right = ActiveForm("FrmEdCum2");
    QVERIFY(right);
    f.dialogs.answerNext(DialogAnswer::Yes);
    Click(right, "cmdExit");
    QTRY_VERIFY(!TopLevel("FrmEdCum2"));
    CumulativeRecord expected = r;
    expected.timeStamp.month = 5;
    expected.numberOfFlights = 12;
    // The file equals r with month 5 and 12 flights, so Yes writes the whole record as it is in
    // memory.
    QCOMPARE(ReadBytes(f.cumUp()), expected.encode());
  }

  void aFailedSaveKeepsTheFormTheEditAndThePreviousFile() {
    EditFixture f;
    f.choose(f.writeAircraftFile("HUSK/CUM/cum.dn", NewCumulativeRecord().encode()));
    // A previous cum.up of 346 bytes, each 7, that a failed save must leave as it was.
    f.writeAircraftFile("HUSK/CUM/cum.up", Bytes(346, 7));
    QVERIFY(DisplayCumulativeLogFile(f.context).ok);
    QWidget* left = ActiveForm("FrmEdCum");
    QVERIFY(left);
    TypeAndLeave(left, "ChipBurnCount", "9", "Day");
    {
      // The limit holds only inside this block, so the save runs under it and the reads below run
      // outside it.
      FileSizeLimit fullDisk(100);
      f.dialogs.answerNext(DialogAnswer::Yes);
      Click(left, "cmdExit");
    }
    QVERIFY(left->isVisible());
    QVERIFY(f.dialogs.texts().back().find("could not be saved") != std::string::npos);
    QCOMPARE(f.dialogs.messages.back().icon, DialogIcon::Critical);
    // The old file survives the failed write unchanged.
    QCOMPARE(ReadBytes(f.cumUp()), Bytes(346, 7));
    QCOMPARE(f.context.logs.cumulative.chipBurnCount, std::int16_t(9));
    // The form stays open, so the HUSK menu is not shown.
    QCOMPARE(f.huskMenuShown, 0);
  }

  void aLoadedLogSavedUnchangedIsByteEqual() {
    EditFixture f;
    Bytes cum(CumulativeRecord::kSize), setup(SetupRecord::kSize);
    // Every byte is filled with a varying pattern, so any byte the forms rewrite on a save would
    // show in the comparison.
    for (std::size_t i = 0; i < cum.size(); ++i) cum[i] = static_cast<std::uint8_t>('A' + i % 26);
    for (std::size_t i = 0; i < setup.size(); ++i) setup[i] = static_cast<std::uint8_t>(i * 37 + 3);
    cum[0] = 96, cum[1] = 3, cum[2] = 4, cum[25] = 0;  // a valid date, a NUL in a serial
    setup[604 + 1] = 2, setup[604 + 2] = 9;
    f.choose(f.writeAircraftFile("HUSK/CUM/cum.dn", cum));
    QVERIFY(DisplayCumulativeLogFile(f.context).ok);
    QWidget* left = ActiveForm("FrmEdCum");
    QVERIFY(left);
    // Entering and leaving every box without typing must not change the record.
    for (QLineEdit* box : left->findChildren<QLineEdit*>()) box->setFocus();
    f.dialogs.answerNext(DialogAnswer::Yes);
    Click(left, "cmdExit");
    QTRY_VERIFY(!TopLevel("FrmEdCum"));
    QCOMPARE(ReadBytes(f.cumUp()), cum);

    f.choose(f.writeAircraftFile("HUSK/SETUP/setup.dn", setup));
    QVERIFY(DisplaySetupLogFile(f.context).ok);
    // Walks sheets 1 to 3 through their buttons, passing through every box on each sheet.
    for (int sheet : {1, 2, 3}) {
      QWidget* form = ActiveForm(qPrintable(QString("FrmEdSt%1").arg(sheet)));
      QVERIFY(form);
      for (QLineEdit* box : form->findChildren<QLineEdit*>()) box->setFocus();
      if (sheet < 3) Click(form, sheet == 1 ? "cmdSheet2" : "cmdSheet3");
    }
    f.dialogs.answerNext(DialogAnswer::Yes);
    Click(TopLevel("FrmEdSt3"), "cmdExit");
    QTRY_VERIFY(!TopLevel("FrmEdSt3"));
    QCOMPARE(ReadBytes(f.setupUp()), setup);
  }

  void setupSheetsCheckTheirConstantsAndSave() {
    EditFixture f;
    f.context.state.CreateNewLog = 1;
    NewSetupLog(f.context);
    QWidget* sheet1 = ActiveForm("FrmEdSt1");
    QVERIFY(sheet1);
    QCOMPARE(sheet1->findChild<QPushButton*>("cmdSheet3")->text(), QString("S&heet 3 "));
    QCOMPARE(LabelText(sheet1, "HookWeightCode"), QString("6667"));
    QCOMPARE(Box(sheet1, "Day")->text(), QString("31"));
    TypeAndLeave(sheet1, "SetupId", "ab1", "Hour");
    SetupRecord& r = f.context.logs.setup;
    // "ab1" is stored in upper case, padded with spaces to 8.
    QCOMPARE(r.setupId, std::string("AB1     "));
    TypeAndLeave(sheet1, "Minute", "60", "Hour");
    QCOMPARE(f.dialogs.texts().back(), std::string(kMinutesMessage));
    // 60 is refused and the box goes back to the stored 59.
    QCOMPARE(Box(sheet1, "Minute")->text(), QString("59"));

    Click(sheet1, "cmdSheet2");
    QWidget* sheet2 = ActiveForm("FrmEdSt2");
    QVERIFY(sheet2);
    QCOMPARE(Box(sheet2, "K2_L")->text(), QString("91.1000"));
    f.dialogs.messages.clear();
    // A value shown longer than its box can be edited and is taken when in range; typing
    // stays limited to the box's six characters.
    QLineEdit* k5 = Box(sheet2, "K5_L");
    QCOMPARE(k5->text(), QString("721.2000"));
    k5->setFocus();
    // Backspace at the end removes the last '0', leaving "721.200". The "45" then fails to fit the
    // six-character limit, so nothing is added and 721.2 stays stored without a message.
    k5->end(false);
    QTest::keyClick(k5, Qt::Key_Backspace);
    QTest::keyClicks(k5, "45");
    Box(sheet2, "K2_L")->setFocus();
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{});
    QCOMPARE(k5->text(), QString("721.200"));
    QCOMPARE(r.engines[0].k5, 721.2f);
    // Typing stops at six characters, "123.45", and that is the value stored.
    TypeAndLeave(sheet2, "K5_L", "123.4567", "K2_L");
    QCOMPARE(k5->text(), QString("123.45"));
    QCOMPARE(r.engines[0].k5, 123.45f);
    TypeAndLeave(sheet2, "SCQGI_L", "1.2", "K2_L");
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{kRange});
    // 1.2 is refused and the box shows the stored 0 with four decimals, the focus held in the box.
    QCOMPARE(Box(sheet2, "SCQGI_L")->text(), QString("0.0000"));
    QCOMPARE(QApplication::focusWidget(), Box(sheet2, "SCQGI_L"));
    TypeAndLeave(sheet2, "SCQGI_L", "1.1", "K2_L");
    QCOMPARE(Box(sheet2, "SCQGI_L")->text(), QString("1.1"));  // the typed text stays
    QCOMPARE(r.engines[0].scqgi, 1.1f);
    // Only the left engine's value changes.
    QCOMPARE(r.engines[1].scqgi, 0.0f);

    Click(sheet2, "cmdSheet3");
    QWidget* sheet3 = ActiveForm("FrmEdSt3");
    QVERIFY(sheet3);
    QCOMPARE(sheet3->findChild<QPushButton*>("cmdSheet2")->text(), QString("Sheet 2"));
    QCOMPARE(Box(sheet3, "A4_R")->text(), QString("-0.00229670"));
    f.dialogs.messages.clear();
    TypeAndLeave(sheet3, "D1_R", "100000", "A1_L");
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{kRange});
    // 100000 is refused and the box shows the stored -5.5556 with eight decimals; the next entry,
    // just under that, is stored as a double.
    QCOMPARE(Box(sheet3, "D1_R")->text(), QString("-5.55560000"));
    TypeAndLeave(sheet3, "D1_R", "99999.99999999", "A1_L");
    QCOMPARE(r.engines[1].d1, 99999.99999999);

    // The print menu reports as the setup sheets do.
    f.dialogs.messages.clear();
    QAction* print = sheet3->findChild<QAction*>("mnuPrintLog");
    QCOMPARE(print->text(), QString("&Print Logs"));
    QVERIFY(!sheet3->findChild<QAction*>("mnuExportCsv"));
    print->trigger();
    QVERIFY(f.dialogs.texts().back().starts_with("File Print Complete"));

    f.dialogs.answerNext(DialogAnswer::Yes);
    Click(sheet3, "cmdExit");
    QTRY_VERIFY(!TopLevel("FrmEdSt3"));
    const Bytes saved = ReadBytes(f.setupUp());
    // A full 630-byte record, equal to the encoding of the edited record in memory.
    QCOMPARE(saved.size(), std::size_t(630));
    QCOMPARE(saved, r.encode());
    // The float at byte 256 holds the 1.1 typed into SCQGI_L.
    QCOMPARE(ByteReader(std::span(saved).subspan(228 + 28)).f32(), 1.1f);
  }

  void setupExitIsBlockedByAMonthOfZero() {
    EditFixture f;
    SetupRecord r = NewSetupRecord();
    r.configChangeTimeStamp.month = 0;
    f.choose(f.writeAircraftFile("HUSK/SETUP/setup.dn", r.encode()));
    QVERIFY(DisplaySetupLogFile(f.context).ok);
    QWidget* sheet1 = ActiveForm("FrmEdSt1");
    QVERIFY(sheet1);
    Click(sheet1, "cmdSheet3");
    QWidget* sheet3 = ActiveForm("FrmEdSt3");
    QVERIFY(sheet3);
    // A month of 0 also blocks the setup exit, here from sheet 3.
    Click(sheet3, "cmdExit");
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{std::string(kMonthMessage)});
    QVERIFY(sheet3->isVisible());
  }

  void theModifyRoadOpensTheChosenFileInTheEditSheet() {
    EditFixture f;
    // The real chooser is hooked in, so the selection form's Command1 leads to it.
    f.context.forms.displayFromFile = [&f] { FrmProcessLogs::open(f.context); };
    SetupRecord r = NewSetupRecord();
    r.setupId = "SET42   ";
    f.writeAircraftFile("HUSK/SETUP/setup.dn", r.encode());
    FrmSelCr::open(f.context);
    QWidget* selection = ActiveForm("FrmSelCr");
    QVERIFY(selection);
    // Option1_1 chooses the setup log; the selection cases record it as log type 5.
    selection->findChild<QRadioButton*>("Option1_1")->click();
    Click(selection, "Command1");
    QWidget* chooser = ActiveForm("FrmProcess_logs");
    QVERIFY(chooser);
    auto* files = chooser->findChild<QListWidget*>("File1");
    const auto found = files->findItems("setup.dn", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    files->setCurrentItem(found.front());
    emit files->itemClicked(found.front());
    Click(chooser, "Command3");
    QWidget* sheet1 = ActiveForm("FrmEdSt1");
    QVERIFY(sheet1);
    // With LogEditMode 1, the chosen file opens in the edit sheet instead of the setup display.
    QVERIFY(!TopLevel("FrmSetup"));
    QCOMPARE(sheet1->windowTitle(), QString("Edit Setup Log (Sheet 1) - setup.dn"));
    // The padded id shows its trailing spaces as mask underscores.
    QCOMPARE(Box(sheet1, "SetupId")->displayText(), QString("SET42___"));
  }

  void selectionFormLeadsToTheChosenRoad() {
    struct Case {
      const char* option;  // nullptr: none chosen
      bool createNew;
      const char* opened;  // the form shown afterwards, nullptr for the chooser or the menu
      int chooserOpened;
      int menuShown;
      std::int16_t selectedLogType;
    };
    // With no option chosen the menu comes back and the type stays 0. Option1_0 selects type 4
    // (cumulative) and Option1_1 type 5 (setup). Create-new opens the edit form directly;
    // otherwise the chooser opens.
    const Case cases[] = {
        {nullptr, true, nullptr, 0, 1, 0},         {"Option1_0", true, "FrmEdCum", 0, 0, 4},
        {"Option1_1", true, "FrmEdSt1", 0, 0, 5},  {"Option1_0", false, nullptr, 1, 0, 4},
        {"Option1_1", false, nullptr, 1, 0, 5},
    };
    for (const Case& c : cases) {
      EditFixture f;
      int chooserOpened = 0;
      // A counting hook replaces the chooser, so only its opening is checked.
      f.context.forms.displayFromFile = [&] { ++chooserOpened; };
      // A non-default count, so the comparison below shows that create-new reset the record.
      f.context.logs.cumulative.numberOfFlights = 99;
      FrmSelCr::open(f.context);
      QWidget* form = ActiveForm("FrmSelCr");
      QVERIFY(form);
      QCOMPARE(form->windowTitle(), QString("Select Log Type"));
      if (c.option) form->findChild<QRadioButton*>(c.option)->click();
      if (c.createNew) form->findChild<QCheckBox*>("Check1")->click();
      Click(form, "Command1");
      QTRY_VERIFY(!TopLevel("FrmSelCr"));
      QCOMPARE(chooserOpened, c.chooserOpened);
      QCOMPARE(f.huskMenuShown, c.menuShown);
      if (c.opened) QVERIFY2(TopLevel(c.opened), c.opened);
      if (c.option && QString(c.option) == "Option1_0" && c.createNew)
        QVERIFY(f.context.logs.cumulative == NewCumulativeRecord());
      QCOMPARE(f.context.state.SelectedLogType, c.selectedLogType);
    }
  }
};

QTEST_MAIN(EditFormsTest)
#include "edit_forms.moc"
