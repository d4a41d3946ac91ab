// The log file chooser form: the type's filter and start directory, the file list, the
// exact accepted names, its messages, and handing the file to the type's view.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <fstream>

#include "core/logs/samples/sample_logs.h"
#include "core/shell/safe_path.h"
#include "ui/support/form_controls.h"
#include "ui/support/view_fixture.h"
#include "ui/tools/frm_process_logs.h"

using namespace tavo;
using namespace tavo::test;
using namespace tavo::ui;

namespace {

// Exercises the log-file chooser opened for a selected log type through a ViewFixture that holds
// the context, scripted dialogs and menu counters. ChooserFixture writes a sample log set into the
// aircraft folder. In the data folder it also adds a case-changed copy Data.bak, a data.txt and an
// xcd.dn with foreign content, so the type filter, the exact-name rule and the file list can be
// checked. Tests select files through the list as a click would, press the form's buttons, and
// then check which window is open, what the state holds and which messages were recorded.
QStringList Items(QWidget* form, const char* list) {
  QStringList items;
  auto* widget = form->findChild<QListWidget*>(list);
  for (int i = 0; i < widget->count(); ++i) items << widget->item(i)->text();
  return items;
}

void ClickFile(QWidget* form, const QString& name) {
  auto* files = form->findChild<QListWidget*>("File1");
  // Setting the current item does not emit itemClicked in Qt, so the signal is emitted by hand to
  // run the form's click handler.
  auto matches = files->findItems(name, Qt::MatchExactly);
  QVERIFY(!matches.isEmpty());
  files->setCurrentItem(matches.front());
  emit files->itemClicked(matches.front());
}


struct ChooserFixture : ViewFixture {
  ChooserFixture() {
    WriteSampleLogsToAircraft(GenerateSampleLogs(3, {.data = 2, .xcd = 2, .fault = 2, .trend = 2}),
                              context.state.AircraftDir);
    // ResolveInside returns an optional path; dereferencing assumes "Husk/Data" resolves inside
    // the aircraft folder, whatever case the folder has on disk.
    dataDir = *ResolveInside(context.state.AircraftDir, "Husk/Data");
    std::filesystem::copy_file(dataDir / "data.dn", dataDir / "Data.bak");
    std::ofstream(dataDir / "data.txt") << "text";
    // Lies in the data folder but does not match the "data.*" filter, so it must not be listed.
    std::ofstream(dataDir / "xcd.dn") << "wrong type";
  }
  FrmProcessLogs* open(int type) {
    // SelectedLogType picks the filter and start folder; it must be set before the form opens.
    context.state.SelectedLogType = static_cast<std::int16_t>(type);
    return FrmProcessLogs::open(context);
  }
  std::filesystem::path dataDir;
};

}  // namespace

class LogFileChooserTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { CloseAllWindows(); }

  void listsTheTypesFilesAndOpensTheChosenOne() {
    ChooserFixture f;
    FrmProcessLogs* form = f.open(0);
    QCOMPARE(form->objectName(), QString("FrmProcess_logs"));
    QCOMPARE(form->windowTitle(), QString("Select File To Display"));
    QCOMPARE(form->findChild<QLabel*>("lblPattern")->text(), QString("data.*"));
    QCOMPARE(f.context.state.Chooser.directory, f.dataDir);
    // The list is sorted with Data.bak first, and xcd.dn is left out by the filter.
    QCOMPARE(Items(form, "File1"), (QStringList{"Data.bak", "data.dn", "data.txt"}));
    QVERIFY(form->findChild<QWidget*>("Drive1"));

    // "&Ok" with nothing chosen.
    Click(form, "Command3");
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{"No File was selected"});
    // Command3 is "&Ok"; with nothing chosen it raises a critical message and does not close.
    QCOMPARE(f.dialogs.messages.back().icon, DialogIcon::Critical);
    // A name that differs from "data.bak" in letter case only is refused.
    ClickFile(form, "Data.bak");
    QCOMPARE(form->findChild<QLabel*>("lblSelectedFile")->text(),
             QString::fromStdString((f.dataDir / "Data.bak").string()));
    Click(form, "Command3");
    QCOMPARE(f.dialogs.texts().back(), std::string("The Selected File must have an extension\nof '*.dn' or '*.bak'"));
    QVERIFY(form->isVisible());

    ClickFile(form, "data.dn");
    Click(form, "Command3");
    QTRY_VERIFY(!TopLevel("FrmProcess_logs"));
    QVERIFY(TopLevel("FrmDataSheet1"));
    // The sample file holds two data logs, and the path recorded is the exact file chosen.
    QCOMPARE(f.context.state.DataLogCount, 2);
    QCOMPARE(f.context.state.DataLogPath, f.dataDir / "data.dn");
    QCOMPARE(f.huskMenuShown, 0);
    // Only the two earlier refusals were shown; opening the view added none.
    QCOMPARE(f.dialogs.messages.size(), std::size_t{2});
  }

  void cumulativeTakesItsUploadFileAndExitReturnsToTheMenu() {
    ChooserFixture f;
    const auto cumDir = *ResolveInside(f.context.state.AircraftDir, "HUSK/CUM");
    // The chooser lists upload files too, so cum.up is made from cum.dn to be offered.
    std::filesystem::copy_file(cumDir / "cum.dn", cumDir / "cum.up");
    FrmProcessLogs* form = f.open(4);
    QCOMPARE(form->findChild<QLabel*>("lblPattern")->text(), QString("cum.*"));
    QVERIFY(Items(form, "File1").contains("cum.up"));
    ClickFile(form, "cum.up");
    Click(form, "Command3");
    QTRY_VERIFY(TopLevel("FrmCumDis"));
    QVERIFY(f.dialogs.messages.empty());

    // Command1 is exit; for this type it returns to the HUSK menu.
    form = f.open(3);
    Click(form, "Command1");
    QTRY_VERIFY(!TopLevel("FrmProcess_logs"));
    QCOMPARE(f.huskMenuShown, 1);
  }

  void hectmChoiceReturnsToTheHectmMenu() {
    ChooserFixture f;
    int hectmMenuShown = 0;
    f.context.forms.hectmMenu = [&] { ++hectmMenuShown; };
    // Type 10 filters trend files from HUSK/TREND, and exiting it returns to the HECTM menu
    // instead of the HUSK menu.
    FrmProcessLogs* form = f.open(10);
    QCOMPARE(form->findChild<QLabel*>("lblPattern")->text(), QString("trend.*"));
    QCOMPARE(f.context.state.Chooser.directory, *ResolveInside(f.context.state.AircraftDir, "HUSK/TREND"));
    Click(form, "Command1");
    QCOMPARE(hectmMenuShown, 1);
    QCOMPARE(f.huskMenuShown, 0);
  }
};

QTEST_MAIN(LogFileChooserTest)
#include "log_file_chooser.moc"
