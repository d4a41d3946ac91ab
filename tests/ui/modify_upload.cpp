// The modify road end to end with the real programs: a cumulative log downloaded from
// tavo-sim by tavoground-cli, opened in modify mode, one count changed and saved, then
// uploaded by tavoground-cli (both at the fast pace); the unit keeps exactly the saved file,
// which differs from the download only in that count.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/logs/samples/sample_aircraft.h"
#include "core/shell/aircraft_selection.h"
#include "core/shell/startup.h"
#include "integration/sim_process.h"
#include "support/isolated_user_dirs.h"
#include "ui/edit/cumulative_edit.h"
#include "ui/support/view_fixture.h"
#include "ui/views/log_display.h"

using namespace tavo;
using namespace tavo::test;

namespace fs = std::filesystem;

// Drives the modify road through three programs that share only the home directory and the
// aircraft N900. The sim process serves sample logs from one directory and keeps uploads in
// another. The CLI downloads the cumulative log into the program directory, and the edit form
// opened on that download gets a new number of flights. The CLI then uploads the saved cum.up, and
// the bytes the unit stored are compared with the saved file and with the download patched at two
// bytes.
class ModifyUploadTest : public QObject {
  Q_OBJECT

 private slots:
  void aModifiedCountReachesTheUnitAlone() {
    IsolatedUserDirs userDirs;
    TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path logs = dir.path() / "unit-logs";
    const fs::path store = dir.path() / "unit-store";
    fs::create_directories(logs);
    // With .data, .xcd, .fault and .trend all 0; the samples are then set to N900 so that
    // --aircraft N900 and SelectAircraft below find them.
    SampleLogs sample = GenerateSampleLogs(5, {.data = 0, .xcd = 0, .fault = 0, .trend = 0});
    SetSampleAircraft(sample, "N900");
    QVERIFY(WriteSampleLogFiles(sample, logs));
    SimProcess sim({"--logs", logs.string(), "--store", store.string()});

    const CliRun download = RunCli(
        {"--home", home.string(), "download", "--fast", "--port", sim.device(), "--aircraft", "N900", "--type", "cum"},
        dir.path());
    QVERIFY2(download.status == 0, download.err.c_str());

    ScriptedDialogs dialogs;
    AppContext context;
    context.dialogs = &dialogs;
    PrepareProgramDirectory(context.state, home);
    QCOMPARE(SelectAircraft(context.state, "N900").status, AircraftSelectionStatus::Selected);
    context.state.LogEditMode = 1;
    context.forms.cumulativeEditor = [&context] { ui::CumulativeEdit::open(context, 0); };
    const fs::path downloaded = context.state.AircraftDir / "HUSK" / "cum" / "cum.dn";
    // The display reads the file named by Chooser, here the cum.dn the CLI just downloaded.
    context.state.Chooser = {downloaded.parent_path(), "cum.dn"};
    QVERIFY(ui::DisplayCumulativeLogFile(context).ok);
    QWidget* form = TopLevel("FrmEdCum");
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(form));

    const std::int16_t flights = context.logs.cumulative.numberOfFlights;
    // The new count always differs from the old one: 4321, unless the download already holds 4321,
    // then 4322.
    const std::int16_t changed = flights == 4321 ? 4322 : 4321;
    auto* box = form->findChild<QLineEdit*>("NumberOfFlights");
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::number(changed));
    form->findChild<QLineEdit*>("ChipBurnCount")->setFocus();
    // Queued before the click, because cmdExit raises a question; answering Yes leads to the
    // cum.up checked below.
    dialogs.answerNext(DialogAnswer::Yes);
    form->findChild<QPushButton*>("cmdExit")->click();
    // QTRY keeps processing events until the form is gone or the timeout passes.
    QTRY_VERIFY(!TopLevel("FrmEdCum"));
    const fs::path saved = context.state.AircraftDir / "HUSK" / "cum" / "cum.up";
    QVERIFY(fs::exists(saved));

    const CliRun upload = RunCli({"--home", home.string(), "upload", "--fast", "--port", sim.device(), "--aircraft",
                                  "N900", "--log", "cum", "--user", "OPERATOR", "--password", "MARIGOLD"},
                                 dir.path());
    QVERIFY2(upload.status == 0, upload.err.c_str());
    const Bytes atUnit = ReadBytes(store / "cum.up");
    QCOMPARE(atUnit, ReadBytes(saved));

    // Only the number of flights (bytes 234 and 235) differs from the download.
    Bytes expected = ReadBytes(downloaded);
    QCOMPARE(expected.size(), std::size_t(346));
    // The count is stored low byte first: 4321 is 0x10E1, so byte 234 becomes 0xE1 and byte 235
    // becomes 0x10.
    expected[234] = static_cast<std::uint8_t>(changed & 0xff);
    expected[235] = static_cast<std::uint8_t>(changed >> 8);
    QCOMPARE(atUnit, expected);
    // Guards against the patch matching the download, which would make the equality above prove
    // nothing.
    QVERIFY(atUnit != ReadBytes(downloaded));
  }
};

QTEST_MAIN(ModifyUploadTest)
#include "modify_upload.moc"
