// The cumulative, setup, exceedance, trend and fault views filled from fixture files: the
// field formats, the log-number selector, moving between views without reading the file
// again, files the loaders refuse, and the File and Print menus.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "core/logs/cumulative/new_cumulative_log.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/setup/new_setup_log.h"
#include "ui/support/pdf_text.h"
#include "ui/support/form_controls.h"
#include "ui/support/view_fixture.h"
#include "ui/views/fault_view.h"
#include "ui/views/log_display.h"

using namespace tavo;
using namespace tavo::test;
using namespace tavo::ui;

namespace {

// Fills the cumulative, setup, exceedance, trend and fault views from files written in the
// fixture's aircraft folder, and checks the text each field shows. Each test builds a record,
// encodes it, chooses the file, and calls the matching Display function. It then finds the view by
// object name and reads labels, time widgets and fault cells. The chosen file is deleted before
// moving between the sheets of one log, which shows the views reuse what was loaded. Other tests
// check refused files, counts beyond or below the records, and views with no log that must not
// write text files or print.
QString Value(QWidget* form, const char* name) {
  auto* label = form->findChild<QLabel*>(name);
  return label ? label->text() : QString("<no %1>").arg(name);
}

// The named time widget must exist; this dereferences without a check.
QString Time(QWidget* form, const char* name = "Time") { return form->findChild<TimeLabels*>(name)->text(); }


// The selector's first entry is log 1, so number 1 is index 0.
void SelectLog(QWidget* form, int number) { form->findChild<QComboBox*>("cboLogNumber")->setCurrentIndex(number - 1); }

// Cuts or pads with spaces to 12 characters, the width the serial fields are compared at.
std::string Fixed12(std::string text) {
  text.resize(12, ' ');
  return text;
}

}  // namespace

class LogViewsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { CloseAllWindows(); }

  void cumulativeViewsShowBothEnginesWithoutRereading() {
    ViewFixture f;
    CumulativeRecord r = NewCumulativeRecord();
    // The two-digit year 96 shows as 1996 and the hour 7 without a leading zero, as asserted
    // below.
    r.timeStamp = {96, 1, 1, 7, 5, 9};
    r.aircraftNumber = "N900MD12ABCD";
    r.numberOfFlights = 123;
    // Kept in hundredths of an hour: 12345 shows as 123.45 and the gear box value 1 as 0.01.
    r.totalFlightTime = 12345;
    r.lastFlightTime = 0;
    // The left serial ends in NULs, which are cut off; the right one is padded with spaces, which
    // stay in the label.
    r.engineSerial = {std::string("PCE-KA0123\0\0", 12), Fixed12("PCE-KB0456")};
    r.engines[0].gearBoxTsoTime = 1;
    // Shown in tenths on the right sheet: 125 reads 12.5, and negative cycle counts are shown as
    // they are.
    r.engines[1].oeiTotalTime = 125;
    r.engines[1].impellerCycles = -4;
    f.choose(f.writeAircraftFile("HUSK/CUM/cum.dn", r.encode()));
    QVERIFY(DisplayCumulativeLogFile(f.context).ok);

    QWidget* left = TopLevel("FrmCumDis");
    QVERIFY(left);
    QCOMPARE(left->windowTitle(), QString("Cumulative Log Display (Left Engine) - cum.dn"));
    QCOMPARE(Value(left, "Date"), QString("Jan 1 1996"));
    QCOMPARE(Time(left), QString("7:05:09"));
    // Only the first 8 of the 12 characters are shown.
    QCOMPARE(Value(left, "AircraftNo"), QString("N900MD12"));
    QCOMPARE(Value(left, "NumberOfFlights"), QString("123"));
    QCOMPARE(Value(left, "TotalFlightTime"), QString("123.45"));
    QCOMPARE(Value(left, "LastFlightTime"), QString("0.00"));
    QCOMPARE(Value(left, "EngineSerial"), QString("PCE-KA0123"));
    QCOMPARE(Value(left, "GearBoxTso"), QString("0.01"));

    // With the file gone, the right engine's sheet can only come from the data already loaded.
    std::filesystem::remove(f.context.state.Chooser.path());
    Click(left, "cmdRightEngine");
    QWidget* right = TopLevel("frm_Cum_R");
    QVERIFY(right);
    // Switching sides closes the sheet that was left.
    QTRY_VERIFY(!TopLevel("FrmCumDis"));
    QCOMPARE(Value(right, "TotalFlightTime"), QString("123.45"));
    QCOMPARE(Value(right, "EngineSerial"), QString("PCE-KB0456  "));
    QCOMPARE(Value(right, "OeiTotalTime"), QString("12.5"));
    QCOMPARE(Value(right, "ImpellerCycles"), QString("-4"));
    Click(right, "cmdLeftEngine");
    QTRY_VERIFY(TopLevel("FrmCumDis") && !TopLevel("frm_Cum_R"));
    QCOMPARE(f.huskMenuShown, 0);
    Click(TopLevel("FrmCumDis"), "cmdExit");
    QCOMPARE(f.huskMenuShown, 1);
    QVERIFY(f.dialogs.messages.empty());
  }

  void setupSheetsShowConstantsWithoutRereading() {
    ViewFixture f;
    SetupRecord r = NewSetupRecord();
    r.engines[0].k2 = 91.1f;
    r.engines[0].k8 = -0.01f;
    r.engines[0].a4 = -0.0022967;
    // engines[1] is the right engine, so Q3 shows in Q3_R.
    r.engines[1].q3 = 1150;
    r.configChangeTimeStamp = {3, 12, 25, 14, 5, 0};
    f.choose(f.writeAircraftFile("HUSK/SETUP/setup.up", r.encode()));
    QVERIFY(DisplaySetupLogFile(f.context).ok);

    QWidget* sheet1 = TopLevel("FrmSetup");
    QVERIFY(sheet1);
    QCOMPARE(Value(sheet1, "EngineInstallation"), QString("PWC"));
    QCOMPARE(Value(sheet1, "HookWeightCode"), QString("6667"));
    QCOMPARE(Value(sheet1, "SetupId"), QString("XXXXXXXX"));
    QCOMPARE(Value(sheet1, "AircraftNo"), QString("XXXXXXXX"));
    QCOMPARE(Value(sheet1, "ConfigChangeDate"), QString("Dec 25 2003"));
    QCOMPARE(Time(sheet1, "ConfigChangeTime"), QString("14:05:00"));

    std::filesystem::remove(f.context.state.Chooser.path());
    Click(sheet1, "cmdSheet2");
    QWidget* sheet2 = TopLevel("FrmSet2");
    QVERIFY(sheet2);
    // Each constant has its own precision: K2 two decimals, K8 four, and the sheet 3 values eight.
    QCOMPARE(Value(sheet2, "K2_L"), QString("91.10"));
    QCOMPARE(Value(sheet2, "K8_L"), QString("-0.0100"));
    Click(sheet2, "cmdSheet3");
    QWidget* sheet3 = TopLevel("FrmSet3");
    QVERIFY(sheet3);
    QCOMPARE(Value(sheet3, "A4_L"), QString("-0.00229670"));
    QCOMPARE(Value(sheet3, "Q3_R"), QString("1150.00000000"));
    // Only the last sheet stays open after moving through all three.
    QTRY_VERIFY(!TopLevel("FrmSetup") && !TopLevel("FrmSet2"));
    QCOMPARE(f.huskMenuShown, 0);
    QVERIFY(f.dialogs.messages.empty());
  }

  void exceedanceViewDerivesTypeUnitScaleAndSerials() {
    ViewFixture f;
    ExceedanceRecord ng;
    // Type 13 names the left engine's NG, so the right serial is shown as NOT APPLICABLE.
    ng.typeCode = 13;
    ng.aircraftNumber = "N900MD12ABCD";
    ng.leftEngineSerial = Fixed12("PCE-KA0123");
    ng.rightEngineSerial = Fixed12("PCE-KB0456");
    ng.time = {4, 3, 5, 14, 7, 9};
    // Shown as a percentage where 2000 is 100 %: 2100 reads 105.00, 2050 reads 102.50 and 2240
    // reads 112.00.
    ng.peak = 2100;
    ng.threshold1 = 2000;
    ng.threshold2 = 2050;
    ng.timeToPeak = 12;
    ng.timeToThreshold2 = 3;
    ExceedanceRecord later = ng;
    later.peak = 2240;
    later.dataLogFileNumber = 2;
    ExceedanceRecord unknown = ng;
    // A type the view does not know, used to check the fallback name and message.
    unknown.typeCode = 9;
    f.choose(f.writeAircraftFile("HUSK/XCD/xcd.dn", EncodeLogFile(std::vector{ng, later, unknown})));
    QVERIFY(DisplayExceedanceLogFile(f.context).ok);

    QWidget* view = TopLevel("FrmExceedance");
    QVERIFY(view);
    QCOMPARE(view->findChild<QComboBox*>("cboLogNumber")->count(), 3);
    QCOMPARE(Value(view, "LogNumber"), QString("1"));
    QCOMPARE(Value(view, "TypeName").trimmed(), QString("LT ENG NG"));
    QCOMPARE(Value(view, "AircraftNo"), QString("N900MD12"));
    QCOMPARE(Value(view, "LeftSerial").trimmed(), QString("PCE-KA0123"));
    QCOMPARE(Value(view, "RightSerial"), QString("NOT APPLICABLE"));
    QCOMPARE(Value(view, "Date"), QString("Mar 5 2004"));
    QCOMPARE(Time(view), QString("14:07:09"));
    QCOMPARE(Value(view, "Peak"), QString("105.00"));
    QCOMPARE(Value(view, "Unit_0").trimmed(), QString("%"));
    QCOMPARE(Value(view, "Unit_7").trimmed(), QString("%"));
    QCOMPARE(Value(view, "Threshold_1"), QString("100.00"));
    // One threshold value appears in two cells, one per column that uses it.
    QCOMPARE(Value(view, "Threshold_2"), QString("102.50"));  // "Time To" threshold 2 ...
    QCOMPARE(Value(view, "Threshold_3"), QString("102.50"));  // ... and "Time Above" it
    QCOMPARE(Value(view, "ThresholdTime_2"), QString("3"));
    QCOMPARE(Value(view, "TimeToPeak"), QString("12"));
    QCOMPARE(Value(view, "DataLogFileNumber"), QString("1"));

    SelectLog(view, 2);
    QCOMPARE(f.context.state.ExceedanceLogNumber, 2);
    QCOMPARE(Value(view, "LogNumber"), QString("2"));
    QCOMPARE(Value(view, "Peak"), QString("112.00"));
    // later holds 2 and the label shows 3, one more than the stored number.
    QCOMPARE(Value(view, "DataLogFileNumber"), QString("3"));
    SelectLog(view, 3);
    // Reaching the unknown type shows one message, while the other fields still come from the
    // record.
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{"Unknown Exceedance Type"});
    QCOMPARE(Value(view, "TypeName"), QString("Unknown XCD Type"));
    QCOMPARE(Value(view, "TimeToPeak"), QString("12"));
  }

  void trendViewFormatsMarginsT1AndSide() {
    ViewFixture f;
    TrendRecord t;
    t.time = {4, 3, 5, 14, 5, 0};
    // A side of -1 is shown as RIGHT.
    t.engineSide = -1;
    t.engineSerial = Fixed12("PCE-KB0456");
    // Hundredths of an hour: 123456 reads 1234.56.
    t.engineTso = 123456;
    t.np = 100.04f;
    t.t1 = TrendRecord::kInvalidT1;
    t.ngMargin = 2.36f;
    t.egtMargin = -2.36f;
    t.eop = -3;
    t.k3 = 1.25f;
    f.choose(f.writeAircraftFile("HUSK/TREND/trend.dn", EncodeLogFile(std::vector{t})));
    QVERIFY(DisplayTrendLogFile(f.context).ok);

    QWidget* view = TopLevel("FrmTrend");
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QString("Display Trend Logs - trend.dn"));
    QCOMPARE(Time(view), QString("14:05:00"));
    QCOMPARE(Value(view, "EngineSide"), QString("RIGHT"));
    QCOMPARE(Value(view, "EngineTso"), QString("1234.56"));
    QCOMPARE(Value(view, "Np"), QString("100.0"));
    QCOMPARE(Value(view, "T1"), QString("Invalid T1"));
    // 2.36 and -2.36 show as 2.3 and -2.3, so the margins are cut to one decimal, while K3 1.25
    // shows as 1.3.
    QCOMPARE(Value(view, "NgMargin"), QString("2.3"));
    QCOMPARE(Value(view, "EgtMargin"), QString("-2.3"));
    QCOMPARE(Value(view, "Eop"), QString("-3"));
    QCOMPARE(Value(view, "K3"), QString("1.3"));

    // "&Create ASCII Log" writes the aircraft's trend.txt with this log only.
    view->findChild<QAction*>("mnuCreateAscii")->trigger();
    const auto text = f.context.state.AircraftDir / "HUSK/TREND/trend.txt";
    QCOMPARE(f.dialogs.texts().back(), "File Generated\n" + text.string());
    QVERIFY(std::filesystem::exists(text));
    // "Print Log" prints it as one document.
    view->findChild<QAction*>("mnuPrintLog")->trigger();
    QCOMPARE(f.dialogs.texts().back(), std::string("Print Complete"));
    // Exactly one PDF may be written, whose name starts with "trend-2".
    QCOMPARE(std::distance(std::filesystem::directory_iterator(f.pdfDirectory()), {}), 1);
    const auto pdf = std::filesystem::directory_iterator(f.pdfDirectory())->path();
    QVERIFY2(pdf.filename().string().starts_with("trend-2"), pdf.c_str());
    const auto lines = PageLines(PdfPages(pdf).at(0));
    QVERIFY(ColumnOf(lines, "TREND DATA") >= 0);
    QVERIFY(ColumnOf(lines, "Invalid T1") >= 0);
  }

  void faultViewShowsSetBitsInSixteenCells() {
    ViewFixture f;
    FaultRecord r;
    r.time = {99, 12, 31, 23, 59, 58};
    // Each set bit shows its 1-based position in a cell, in rising order: 0x0005 gives 1 and 3 and
    // a blank third cell. 0x8001 gives 1 and 16, 0x0100 gives 9 and 0xFFFF fills all 16 cells with
    // 1 to 16.
    r.tavoFault1 = 0x0005;
    r.aircraftFault = 0;
    r.leftNcfur1 = 0x8001;
    r.rightNcfur1 = 0x0002;
    r.rightCfur1 = 0xFFFF;
    FaultRecord second = r;
    second.tavoFault1 = 0x0100;
    f.choose(f.writeAircraftFile("HUSK/FAULT/fault.bak", EncodeLogFile(std::vector{r, second})));
    QVERIFY(DisplayFaultLogFile(f.context).ok);

    auto* view = TopLevel<FaultView>("FrmFault");
    QVERIFY(view);
    QCOMPARE(Value(view, "Date"), QString("Dec 31 1999"));
    QCOMPARE(view->cellText("TavoFault1", 0), QString("1"));
    QCOMPARE(view->cellText("TavoFault1", 1), QString("3"));
    QCOMPARE(view->cellText("TavoFault1", 2), QString(" "));
    // A zero word shows "0" in its first cell and blanks after it; the LeftNcfur2 word left unset
    // shows "0" too.
    QCOMPARE(view->cellText("AircraftFault", 0), QString("0"));
    QCOMPARE(view->cellText("AircraftFault", 15), QString(" "));
    QCOMPARE(view->cellText("LeftNcfur1", 0), QString("1"));
    QCOMPARE(view->cellText("LeftNcfur1", 1), QString("16"));
    QCOMPARE(view->cellText("RightNcfur1", 0), QString("2"));
    QCOMPARE(view->cellText("LeftNcfur2", 0), QString("0"));
    for (int c = 0; c < 16; ++c) QCOMPARE(view->cellText("RightCfur1", c), QString::number(c + 1));
    SelectLog(view, 2);
    QCOMPARE(view->cellText("TavoFault1", 0), QString("9"));
    QCOMPARE(Value(view, "LogNumber"), QString("2"));
  }

  void filesTheLoadersRefuseOpenNoViewWithStaleData() {
    ViewFixture f;
    // Missing file.
    f.choose(f.context.state.AircraftDir / "HUSK/TREND/trend.dn");
    LoadResult missing = DisplayTrendLogFile(f.context);
    QVERIFY(!missing.ok);
    QVERIFY(!TopLevel("FrmTrend"));
    // A count of two but not even one whole record.
    f.choose(f.writeAircraftFile("HUSK/TREND/trend.dn", Bytes{2, 0, 1, 2, 3}));
    LoadResult shortFile = DisplayTrendLogFile(f.context);
    QVERIFY(!shortFile.ok);
    QVERIFY(QString::fromStdString(shortFile.message).contains("too short"));
    QVERIFY(!TopLevel("FrmTrend"));
    // A count below 0: a damaged file, not an empty one.
    f.choose(f.writeAircraftFile("HUSK/TREND/trend.bak", EncodeLogFile(std::vector<TrendRecord>{}, -2)));
    LoadResult damaged = DisplayTrendLogFile(f.context);
    QVERIFY(!damaged.ok);
    QVERIFY(QString::fromStdString(damaged.message).contains("its log count reads -2"));
    QVERIFY(!TopLevel("FrmTrend"));

    // A count beyond the records: the log it lacks is refused and the view stays on its log.
    FaultRecord r;
    r.tavoFault1 = 1;
    // The count of 3 is written with one record, so log 3 lies beyond the data.
    f.choose(f.writeAircraftFile("HUSK/FAULT/fault.dn", EncodeLogFile(std::vector{r}, 3)));
    QVERIFY(DisplayFaultLogFile(f.context).ok);
    auto* view = TopLevel<FaultView>("FrmFault");
    QVERIFY(view);
    SelectLog(view, 3);
    QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(f.dialogs.messages[0].text).contains("too short"));
    // After the refusal the selector and the state go back to log 1.
    QCOMPARE(view->findChild<QComboBox*>("cboLogNumber")->currentText(), QString("1"));
    QCOMPARE(Value(view, "LogNumber"), QString("1"));
    QCOMPARE(f.context.state.FaultLogNumber, 1);
    view->close();

    // A file counting no logs opens an empty view with nothing to select.
    f.choose(f.writeAircraftFile("HUSK/FAULT/fault.dn", EncodeLogFile(std::vector{r}, 0)));
    QVERIFY(DisplayFaultLogFile(f.context).ok);
    view = TopLevel<FaultView>("FrmFault");
    QVERIFY(view);
    QCOMPARE(view->findChild<QComboBox*>("cboLogNumber")->count(), 0);
    QCOMPARE(view->cellText("TavoFault1", 0), QString());
  }

  // A view without a log of its own file neither writes nor prints the log loaded last from
  // another file, and says why it is empty.
  void emptyViewsNeitherWriteNorPrintAndSayWhy_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("viewName");
    QTest::addColumn<QString>("note");
    // Each row gives the file to load, the count written into it, the view expected, and the note
    // that view must show.
    QTest::newRow("fault, count 0") << "HUSK/FAULT/fault.dn" << 0 << "FrmFault" << "This file holds no logs.";
    QTest::newRow("data, count 7") << "HUSK/DATA/data.dn" << 7 << "FrmDataSheet1"
                                   << "This file holds 7 logs; a data log file holds 1 to 5.";
  }
  void emptyViewsNeitherWriteNorPrintAndSayWhy() {
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(QString, viewName);
    QFETCH(QString, note);
    ViewFixture f;
    // Another aircraft's logs loaded first: these must not reach this aircraft's files.
    f.choose(f.writeAircraftFile("../OTHER/HUSK/X/log.dn",
                                 EncodeLogFile(std::vector{FaultRecord{}, FaultRecord{}})));
    QVERIFY(DisplayFaultLogFile(f.context).ok);
    f.choose(f.writeAircraftFile("../OTHER/HUSK/X/trend.dn", EncodeLogFile(std::vector{TrendRecord{}})));
    QVERIFY(DisplayTrendLogFile(f.context).ok);
    f.choose(f.writeAircraftFile("../OTHER/HUSK/X/data.dn", EncodeLogFile(std::vector{DataLogRecord{}})));
    QVERIFY(DisplayDataLogFile(f.context).ok);
    CloseAllWindows();

    // Only the count is written; no record follows it.
    const auto path = f.writeAircraftFile(file.toStdString(), EncodeLogFile(std::vector<TrendRecord>{},
                                                                              static_cast<std::int16_t>(count)));
    f.choose(path);
    const LoadResult shown = file.contains("FAULT")   ? DisplayFaultLogFile(f.context)
                             : file.contains("TREND") ? DisplayTrendLogFile(f.context)
                                                      : DisplayDataLogFile(f.context);
    QVERIFY(shown.ok);
    QWidget* view = TopLevel(viewName);
    QVERIFY(view);
    QCOMPARE(view->windowTitle().endsWith(" - " + QString::fromStdString(path.filename().string())), true);
    auto* write = view->findChild<QAction*>("mnuCreateAscii");
    auto* print = view->findChild<QAction*>("mnuPrintLog");
    QVERIFY(!write->isEnabled());
    QVERIFY(!print->isEnabled());
    auto* why = view->findChild<QLabel*>("lblNoLog");
    QVERIFY(why && why->isVisible());
    QCOMPARE(why->text(), note);
    // Triggering the disabled actions directly still must produce no message, no PDF, and no .txt
    // anywhere in the aircraft folder.
    write->trigger();
    print->trigger();
    QVERIFY(f.dialogs.messages.empty());
    QVERIFY(!std::filesystem::exists(f.pdfDirectory()) || std::filesystem::is_empty(f.pdfDirectory()));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(f.context.state.AircraftDir))
      QVERIFY2(entry.path().extension() != ".txt", entry.path().c_str());
  }
};

QTEST_MAIN(LogViewsTest)
#include "log_views.moc"
