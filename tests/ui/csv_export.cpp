// "Export &CSV..." of the views' "&File" menu: every log of the file shown, in the texts the
// view shows for the same log; nothing is written when the user cancels.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <fstream>
#include <iterator>

#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/flight_log_file.h"
#include "support/csv_table.h"
#include "support/file_bytes.h"
#include "ui/support/view_fixture.h"
#include "ui/views/log_display.h"

using namespace tavo;
using namespace tavo::test;
using namespace tavo::ui;

namespace {

// A label of the view and the CSV column that must read the same.
using LabelColumns = std::vector<std::pair<const char*, std::string>>;

// Pads the text with spaces, or cuts it, to exactly 12 characters: "PCE-KB0456" (10 characters)
// becomes that text followed by two spaces, the width the serial fields are given in these
// records.
std::string Fixed12(std::string text) {
  text.resize(12, ' ');
  return text;
}

// Reads the whole file as text and parses it into rows of cells, with row 0 as the heading row
// used below.
Table ReadCsv(const std::filesystem::path& path) { return ParseCsv(ReadFileText(path)); }

// Exports the view's file and compares, for log `number`, each label with its column.
void ExpectCsvMatchesView(ViewFixture& f, QWidget* view, int logCount, int number, const LabelColumns& pairs) {
  // Each call writes to the same path, so a later call in one test overwrites the earlier export.
  const auto target = f.dir.path() / "export.csv";
  QString askedFilter;
  std::filesystem::path askedStart;
  // Answers the save prompt with `target` every time and records the filter and the suggested path
  // the view passed, so the checks below can see what it asked for.
  f.context.chooseSaveFile = [&](QWidget*, const QString&, const QString& filter, const std::filesystem::path& suggested) {
    askedFilter = filter;
    askedStart = suggested;
    return std::optional(target);
  };
  view->findChild<QAction*>("mnuExportCsv")->trigger();
  QVERIFY(askedFilter.contains("*.csv"));
  // The suggested file lies in the directory the log file was chosen from.
  QCOMPARE(askedStart.parent_path().string(), f.context.state.Chooser.directory.string());
  QCOMPARE(f.dialogs.texts().back(), "File Generated\n" + target.string());
  const Table table = ReadCsv(target);
  // One row per log of the file plus the heading row, whichever log the view shows: two logs give
  // three rows.
  QCOMPARE(table.size(), static_cast<std::size_t>(logCount) + 1);
  const auto& header = table[0];
  for (const auto& [label, column] : pairs) {
    // Columns are found by heading text, so their order in the file does not matter; a missing
    // heading fails with its name.
    const auto at = std::find(header.begin(), header.end(), column);
    QVERIFY2(at != header.end(), column.c_str());
    const QString shown = view->findChild<QLabel*>(label)->text().trimmed();
    // Row `number` is the 1-based log number, since row 0 holds the headings; the label is trimmed
    // of blanks around it before the comparison.
    QCOMPARE(QString::fromStdString(table[static_cast<std::size_t>(number)][at - header.begin()]), shown);
  }
}

}  // namespace

class CsvExportTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { CloseAllWindows(); }

  void trendViewExportsWhatItShows() {
    ViewFixture f;
    TrendRecord a;
    a.time = {4, 3, 5, 14, 5, 0};
    a.engineSide = -1;
    a.engineSerial = Fixed12("PCE-KB0456");
    a.engineTso = 123456;
    a.np = 100.04f;
    // The first log carries the invalid T1 marker and side -1, the second a real T1 and side 0, so
    // both forms of those labels are compared with their cells.
    a.t1 = TrendRecord::kInvalidT1;
    a.ngMargin = 2.36f;
    a.egtMargin = -2.36f;
    a.k3 = 1.25f;
    TrendRecord b = a;
    b.engineSide = 0;
    b.t1 = 15.25f;
    b.ngMargin = 0.06f;
    f.choose(f.writeAircraftFile("HUSK/TREND/trend.dn", EncodeLogFile(std::vector{a, b})));
    QVERIFY(DisplayTrendLogFile(f.context).ok);
    QWidget* view = TopLevel("FrmTrend");
    QVERIFY(view);
    const LabelColumns pairs = {{"EngineSide", "Engine"},      {"EngineSerial", "Engine S/N"},
                                {"EngineTso", "Engine TSO (h)"}, {"Np", "Np (%)"},
                                {"T1", "T1 (C)"},                {"NgMargin", "Ng performance margin (%)"},
                                {"EgtMargin", "EGT performance margin (C)"}, {"K3", "K3"}};
    ExpectCsvMatchesView(f, view, 2, 1, pairs);
    // Showing log 2 and exporting again checks row 2 against the view; the file still holds both
    // logs.
    view->findChild<QComboBox*>("cboLogNumber")->setCurrentIndex(1);
    ExpectCsvMatchesView(f, view, 2, 2, pairs);
  }

  void exceedanceViewExportsWhatItShows() {
    ViewFixture f;
    ExceedanceRecord r;
    r.typeCode = 13;
    r.aircraftNumber = "N900MD12ABCD";
    r.leftEngineSerial = Fixed12("PCE-KA0123");
    r.rightEngineSerial = Fixed12("PCE-KB0456");
    r.time = {4, 3, 5, 14, 7, 9};
    r.peak = 2100;
    r.timeToPeak = 12;
    r.dataLogFileNumber = 2;
    // Read from the backup file rather than the latest download.
    f.choose(f.writeAircraftFile("HUSK/XCD/xcd.bak", EncodeLogFile(std::vector{r})));
    QVERIFY(DisplayExceedanceLogFile(f.context).ok);
    QWidget* view = TopLevel("FrmExceedance");
    QVERIFY(view);
    ExpectCsvMatchesView(f, view, 1, 1,
                         {{"TypeName", "Exceedance parameter type"}, {"AircraftNo", "Aircraft No."},
                          {"LeftSerial", "Left engine S/N"}, {"RightSerial", "Right engine S/N"},
                          {"Peak", "Peak value (unit)"}, {"Unit_0", "Unit"}, {"TimeToPeak", "Time to peak (s)"},
                          {"DataLogFileNumber", "Data log file number"}});
  }

  void cumulativeViewExportsWhatItShowsAndCancelWritesNothing() {
    ViewFixture f;
    // Starts from a record decoded from kSize blanks, then sets only the fields compared below;
    // the "Left" columns read engine 0.
    CumulativeRecord c = CumulativeRecord::decode(Bytes(CumulativeRecord::kSize, ' '));
    c.totalFlightTime = 12345;
    c.lastFlightTime = 7;
    c.engines[0].oeiTotalTime = 125;
    c.engines[0].gearBoxTsoTime = 99999;
    c.engineSerial[0] = Fixed12("PCE-KA0123");
    f.choose(f.writeAircraftFile("HUSK/CUM/cum.dn", c.encode()));
    QVERIFY(DisplayCumulativeLogFile(f.context).ok);
    QWidget* view = TopLevel("FrmCumDis");
    QVERIFY(view);
    ExpectCsvMatchesView(f, view, 1, 1,
                         {{"TotalFlightTime", "Total flight time (h)"}, {"LastFlightTime", "Last flight time (h)"},
                          {"OeiTotalTime", "Left total time 2.5 OEI (min)"}, {"GearBoxTso", "Left gear box TSO (h)"},
                          {"EngineSerial", "Left engine S/N"}});

    // Counts the messages so far, so the cancelled export below must add none.
    const std::size_t messages = f.dialogs.texts().size();
    // An empty path is how the prompt reports a cancel.
    f.context.chooseSaveFile = [](QWidget*, const QString&, const QString&, const std::filesystem::path&) {
      return std::optional<std::filesystem::path>();
    };
    // Removes the earlier export so the check below sees only what this cancelled export wrote.
    std::filesystem::remove(f.dir.path() / "export.csv");
    view->findChild<QAction*>("mnuExportCsv")->trigger();
    QCOMPARE(f.dialogs.texts().size(), messages);
    QVERIFY(!std::filesystem::exists(f.dir.path() / "export.csv"));
  }
};

QTEST_MAIN(CsvExportTest)
#include "csv_export.moc"
