// The three data log sheets: grids of the stated sizes and headings filled with the
// sheet's formats, the log-number selectors that keep all three sheets on one log, and a
// file that holds no logs.

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "core/logs/flight/flight_log_file.h"
#include "ui/support/view_fixture.h"
#include "ui/views/data_sheets.h"
#include "ui/views/log_display.h"

using namespace tavo;
using namespace tavo::test;
using namespace tavo::ui;

namespace {

// A log whose values tell its number apart on every sheet: Nr 90 + n, left EOT 10 + n,
// battery voltage 20 + n.
DataLogRecord Log(int n) {
  // Every 4 Hz and 1 Hz sample of both windows gets the same values, so any row of a grid shows
  // the log's number: log 2 reads Nr 92, left EOT 12, battery voltage 22.
  DataLogRecord r;
  for (auto& window : r.window) {
    for (auto& s : window.fourHertz) s.nr = static_cast<std::int16_t>(90 + n);
    for (auto& s : window.oneHertz) {
      s.leftEot = static_cast<std::int16_t>(10 + n);
      s.batteryVoltage = static_cast<std::int16_t>(20 + n);
    }
  }
  return r;
}

// Null when the sheet has no grid of that name.
FlexGrid* Grid(QWidget* sheet, const char* name) { return sheet->findChild<FlexGrid*>(name); }

}  // namespace

class DataSheetsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { CloseAllWindows(); }

  void sheetsShowBothWindowsInTheirFormats() {
    ViewFixture f;
    DataLogRecord r = Log(1);
    r.window[0].time = {96, 1, 1, 7, 5, 9};
    r.window[1].time = {3, 12, 25, 14, 5, 0};
    // Stored in twentieths: 1942 / 20 = 97.1 in the left Ng column, and -10 / 20 = -0.5 for the
    // right Np.
    r.window[0].fourHertz[0].leftNg = 1942;
    r.window[0].fourHertz[0].rightNp = -10;
    // Sample 179 is the last one and sits in row 181, after the two heading rows.
    r.window[0].fourHertz[179].leftQl = 97.04f;
    r.window[1].fourHertz[0].leftEgt = 650;
    r.window[0].oneHertz[0].leftEot = -12;
    r.window[0].oneHertz[0].oat = -35;
    r.window[0].oneHertz[1].oat = 200;
    r.window[0].oneHertz[0].pedalPosition = OneHertzSample::kInvalidPedalPosition;
    r.window[0].oneHertz[1].pedalPosition = -32767;
    f.choose(f.writeAircraftFile("HUSK/DATA/data.dn", EncodeLogFile(std::vector{r})));
    QVERIFY(DisplayDataLogFile(f.context).ok);

    QWidget* sheet1 = TopLevel("FrmDataSheet1");
    QVERIFY(sheet1);
    QCOMPARE(sheet1->windowTitle(), QString("Display Data Logs (Sheet 1) - data.dn"));
    QCOMPARE(sheet1->findChild<TimeLabels*>("Window1Time")->text(), QString("7:05:09"));
    QCOMPARE(sheet1->findChild<QLabel*>("Window2Date")->text(), QString("Dec 25 2003"));
    FlexGrid* w1 = Grid(sheet1, "hz4_data_0");
    FlexGrid* w2 = Grid(sheet1, "hz4_data_1");
    QVERIFY(w1 && w2);
    // Two heading rows, 180 samples and one empty row make 183 rows; the sample-number column and
    // ten channels make 11 columns.
    QCOMPARE(w1->rows(), 183);
    QCOMPARE(w1->cols(), 11);
    QCOMPARE(w1->text(0, 1), QString("LENG"));
    QCOMPARE(w1->text(1, 1), QString("Ng (%)"));
    QCOMPARE(w1->text(0, 5), QString(""));
    QCOMPARE(w1->text(1, 10), QString("CLP (%)"));
    QCOMPARE(w1->text(2, 0), QString("1"));
    QCOMPARE(w1->text(2, 1), QString("97.1"));
    QCOMPARE(w1->text(2, 4), QString("-0.5"));
    QCOMPARE(w1->text(2, 5), QString("91"));
    QCOMPARE(w1->text(181, 0), QString("180"));
    QCOMPARE(w1->text(181, 6), QString("97.0"));
    QCOMPARE(w1->text(182, 0), QString(""));  // the grid ends with one empty row
    QCOMPARE(w2->text(2, 8), QString("650"));
    // The model's header joins the two heading rows with a line break.
    QCOMPARE(w1->model()->headerData(0, Qt::Horizontal).toString(), QString("LENG\nNg (%)"));

    // Moving to sheet 2 hides sheet 1 rather than leaving both shown.
    sheet1->findChild<QPushButton*>("cmd1Hz1")->click();
    QWidget* sheet2 = TopLevel("FrmDataSheet2");
    QVERIFY(sheet2);
    QVERIFY(!sheet1->isVisible());
    FlexGrid* one = Grid(sheet2, "hz1_data_0");
    // Two heading rows and 45 samples make 47 rows, with no empty row at the end, unlike the other
    // two sheets.
    QCOMPARE(one->rows(), 47);
    QCOMPARE(one->text(0, 3), QString("L-EOP"));
    QCOMPARE(one->text(2, 1), QString("-12"));
    QCOMPARE(one->text(46, 0), QString("45"));

    sheet2->findChild<QPushButton*>("cmd1Hz2")->click();
    QWidget* sheet3 = TopLevel("FrmDataSheet3");
    QVERIFY(sheet3);
    FlexGrid* dis = Grid(sheet3, "hz1_dis_0");
    QCOMPARE(dis->rows(), 48);
    // OAT is shown in tenths: -35 reads -3.5 and 200 reads 20; the pedal position shows "Invalid"
    // for its marker but -32767 as a number.
    QCOMPARE(dis->text(1, 2), QString(" (C)"));
    QCOMPARE(dis->text(2, 2), QString("-3.5"));
    QCOMPARE(dis->text(3, 2), QString("20"));
    QCOMPARE(dis->text(2, 4), QString("Invalid"));
    QCOMPARE(dis->text(3, 4), QString("-32767"));
    QCOMPARE(dis->cols(), 5);  // the heading column and the four values, no empty columns
    QCOMPARE(dis->text(47, 0), QString(""));

    // "E&xit" closes all three sheets and returns to the HUSK menu once.
    sheet3->findChild<QPushButton*>("cmdExit")->click();
    QVERIFY(!DataSheets::current());
    QCOMPARE(f.huskMenuShown, 1);
    QVERIFY(!TopLevel("FrmDataSheet1") && !TopLevel("FrmDataSheet2") && !TopLevel("FrmDataSheet3"));
    // Opened again before the closed sheets are deleted: the new sheets outlive the old ones.
    QVERIFY(DisplayDataLogFile(f.context).ok);
    // Runs the deletions queued for the closed sheets; current() must still point at the sheets
    // opened just before.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(DataSheets::current());
    QVERIFY(TopLevel("FrmDataSheet1"));
    // No message box was shown at any step.
    QVERIFY(f.dialogs.messages.empty());
  }

  void selectorsKeepTheThreeSheetsOnOneLog() {
    ViewFixture f;
    f.choose(f.writeAircraftFile("Husk/Data/data.bak", EncodeLogFile(std::vector{Log(1), Log(2), Log(3)})));
    QVERIFY(DisplayDataLogFile(f.context).ok);
    DataSheets* sheets = DataSheets::current();
    QVERIFY(sheets);
    QCOMPARE(sheets->sheet(1)->selector()->count(), 3);
    QCOMPARE(sheets->sheet(1)->selector()->itemText(2), QString("3"));

    struct Step {
      int sheet, log;
    };
    // Each step sets one sheet's selector and expects all three sheets and the shared state to
    // follow: step {2, 3} sets sheet 2 to log 3, and sheet 3 must then read 20 + 3 = 23.
    for (Step step : {Step{3, 3}, Step{1, 2}, Step{2, 1}, Step{2, 3}}) {
      sheets->sheet(step.sheet)->selector()->setCurrentIndex(step.log - 1);
      QCOMPARE(f.context.state.DataLogNumber, step.log);
      for (int k = 1; k <= 3; ++k) {
        DataSheet* sheet = sheets->sheet(k);
        QCOMPARE(sheet->selector()->currentText(), QString::number(step.log));
        // Row 2 of the second window: Nr in column 5 on sheet 1, left EOT and battery voltage in
        // column 1 on sheets 2 and 3.
        const int base[] = {90, 10, 20};
        const QString expected = QString::number(base[k - 1] + step.log);
        QCOMPARE(sheet->grid(1)->text(2, k == 1 ? 5 : 1), expected);
      }
    }
    QVERIFY(f.dialogs.messages.empty());
  }

  // A file with no logs still builds the sheets: the selector is empty and the grids keep their
  // headings with blank data rows.
  void fileWithoutLogsShowsEmptyGridsAndSelector() {
    ViewFixture f;
    f.choose(f.writeAircraftFile("HUSK/DATA/data.dn", EncodeLogFile(std::vector<DataLogRecord>{})));
    QVERIFY(DisplayDataLogFile(f.context).ok);
    DataSheet* sheet = DataSheets::current()->sheet(1);
    QCOMPARE(sheet->selector()->count(), 0);
    QCOMPARE(sheet->grid(0)->text(1, 1), QString("Ng (%)"));
    QCOMPARE(sheet->grid(0)->text(2, 0), QString(""));
    QCOMPARE(sheet->grid(0)->text(2, 5), QString(""));
  }
};

QTEST_MAIN(DataSheetsTest)
#include "data_sheets.moc"
