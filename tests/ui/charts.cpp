// The charts and the fleet overview on fixture logs: each opens from its menu, the cursors
// read the fixture's values, zoom keeps stacked plots in step, the fleet table flags the
// aircraft that need attention and sorts numerically, and saved pictures show the series.

#include <QAction>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "core/charts/log_instant.h"
#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/flight/flight_log_file.h"
#include "support/postgres_server.h"
#include "ui/charts/data_log_chart.h"
#include "ui/charts/trend_chart.h"
#include "ui/fleet/fleet_overview_form.h"
#include "ui/main_menu.h"
#include "support/trend_logs.h"
#include "ui/support/view_fixture.h"
#include "ui/views/log_display.h"

using namespace tavo;
using namespace tavo::test;
using namespace tavo::ui;

namespace {

// Trend log `k` of an engine: one a day from Mar 1 2024, 10 engine hours apart.
TrendRecord Trend(int side, int k, float ng, float egt, const char* serial) {
  return EngineTrendLog(side, {24, 3, static_cast<std::uint8_t>(1 + k), 9, 30, 0}, 150000 + k * 1000, ng, egt, serial);
}

// Ten logs per engine: the left engine's Ng margin falls from 1.0 to -0.8 (three below zero),
// the right engine's holds at 2.0.
std::vector<TrendRecord> TrendFixture() {
  std::vector<TrendRecord> logs;
  for (int k = 0; k < 10; ++k) {
    logs.push_back(Trend(0, k, 1.0f - 0.2f * k, 40.0f, "PCE-DA0101"));
    logs.push_back(Trend(1, k, 2.0f, 35.0f, "PCE-DA0202"));
  }
  return logs;
}

double AxisTime(const LogTimeStamp& stamp) { return ToAxisSeconds(*ToLogInstant(stamp)); }

QAction* Action(QWidget* window, const char* name) {
  auto* action = window ? window->findChild<QAction*>(name) : nullptr;
  if (!action) qFatal("action %s not found", name);
  return action;
}

QCPGraph* GraphNamed(ChartPlot* plot, const QString& start) {
  for (int k = 0; k < plot->graphCount(); ++k)
    if (plot->graph(k)->name().startsWith(start)) return plot->graph(k);
  return nullptr;
}

// The text of the fleet table's cell in `row` under `heading`.
QString Cell(QTableWidget* table, int row, const QString& heading) {
  for (int c = 0; c < table->columnCount(); ++c)
    if (table->horizontalHeaderItem(c)->text() == heading) return table->item(row, c)->text();
  return QString("no column ") + heading;
}

bool HasColour(const QImage& image, const QColor& colour) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (QColor(rgb.pixel(x, y)) == colour) return true;
  return false;
}

}  // namespace

class ChartsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { CloseAllWindows(); }

  void trendChartOpensFromTheTrendViewWithTheWholeHistory() {
    ViewFixture f;
    f.context.state.AircraftName = "N900MD";
    const auto logs = TrendFixture();
    // The backup holds the first 12 logs, the latest download the last 12: 20 logs in all.
    f.writeAircraftFile("HUSK/TREND/trend.bak", EncodeLogFile(std::vector(logs.begin(), logs.begin() + 12)));
    f.choose(f.writeAircraftFile("HUSK/TREND/trend.dn", EncodeLogFile(std::vector(logs.begin() + 8, logs.end()))));
    QVERIFY(DisplayTrendLogFile(f.context).ok);
    Action(TopLevel("FrmTrend"), "mnuTrendChart")->trigger();
    auto* chart = TopLevel<TrendChart>("FrmTrendChart");
    QVERIFY(chart);
    QCOMPARE(chart->windowTitle(), QString("Trend Chart - N900MD"));
    QVERIFY(QTest::qWaitForWindowExposed(chart));

    auto* ng = chart->findChild<ChartPlot*>("plotNgMargin");
    auto* egt = chart->findChild<ChartPlot*>("plotEgtMargin");
    QVERIFY(ng && egt);
    QCPGraph* left = GraphNamed(ng, "Left PCE-DA0101");
    QVERIFY(left);
    QCOMPARE(left->dataCount(), 10);
    QCOMPARE(GraphNamed(ng, "Right PCE-DA0202")->dataCount(), 10);
    // Slope: -0.2 per 10 engine hours is -2 per 100 hours; the right engine holds level.
    QVERIFY(GraphNamed(ng, "Left trend: -2.00 per 100 h (10 logs)"));
    QVERIFY(GraphNamed(ng, "Right trend: 0.00 per 100 h (10 logs)"));
    QCPGraph* below = GraphNamed(ng, "Below zero");
    QVERIFY(below);
    QCOMPARE(below->dataCount(), 4);  // -0.2, -0.4, -0.6, -0.8
    QVERIFY(!GraphNamed(egt, "Below zero"));

    // The cursor reads the log nearest to it: Mar 8, 2 hours later than the log.
    ng->setCursorAt(AxisTime(logs[14].time) + 7200);
    const QString text = chart->findChild<QLabel*>("lblCursor")->text();
    QVERIFY2(text.contains("Mar 8 2024") && text.contains("LEFT") && text.contains("PCE-DA0101") &&
                 text.contains("TSO 1570.00") && text.contains("Ng margin -0.4") && text.contains("EGT margin 40.0"),
             qPrintable(text));
    QVERIFY(egt->hasCursor());  // one cursor across both plots

    // A date range shows those days on both plots; the wheel zooms both in step.
    // The three days with 3 % of room at each end (2 h 09 min 36 s).
    chart->setDateRange(QDate(2024, 3, 3), QDate(2024, 3, 5));
    QCOMPARE(ng->xAxis->range().lower, AxisTime({24, 3, 2, 21, 50, 24}));
    QCOMPARE(egt->xAxis->range().upper, AxisTime({24, 3, 6, 2, 9, 36}));
    const double before = ng->xAxis->range().size();
    const QPointF centre = egt->axisRect()->rect().center();
    QWheelEvent wheel(centre, egt->mapToGlobal(centre), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(egt, &wheel);
    QVERIFY(egt->xAxis->range().size() < before);
    QCOMPARE(ng->xAxis->range().lower, egt->xAxis->range().lower);
    QCOMPARE(ng->xAxis->range().upper, egt->xAxis->range().upper);
  }

  // Every log stays inside the plot, clear of the axes, also a lone log at midnight after
  // "Show Dates"; the legends sit outside the data; the date boxes show every date whole.
  void logsStayClearOfTheAxesAndTheLegends() {
    ViewFixture f;
    f.context.state.AircraftDbRoot = f.context.state.AircraftDir.parent_path();
    std::vector<TrendRecord> logs = TrendFixture();
    TrendRecord lone = Trend(0, 0, 0.5f, 32.4f, "PCE-DA0101");
    lone.time = {24, 5, 28, 0, 0, 0};  // the last log, alone at midnight
    logs.push_back(lone);
    f.writeAircraftFile("HUSK/TREND/trend.dn", EncodeLogFile(logs));
    auto* chart = TrendChart::open(f.context, "N900MD");
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    auto* egt = chart->findChild<ChartPlot*>("plotEgtMargin");
    const double first = AxisTime(logs[0].time), last = AxisTime(lone.time);
    const auto clearOfTheAxes = [egt](double time, double value) {
      egt->replot();
      const QRect plot = egt->axisRect()->rect();
      const double x = egt->xAxis->coordToPixel(time), y = egt->yAxis->coordToPixel(value);
      return x > plot.left() + 4 && x < plot.right() - 4 && y > plot.top() + 4 && y < plot.bottom() - 4;
    };
    QVERIFY(clearOfTheAxes(first, 40.0));
    QVERIFY(clearOfTheAxes(last, 32.4));
    chart->findChild<QPushButton*>("cmdShowDates")->click();
    QCOMPARE(chart->findChild<QDateEdit*>("dteTo")->date(), QDate(2024, 5, 28));
    QVERIFY(clearOfTheAxes(first, 40.0));
    QVERIFY(clearOfTheAxes(last, 32.4));
    chart->setDateRange(QDate(2024, 5, 28), QDate(2024, 5, 28));
    QVERIFY(clearOfTheAxes(last, 32.4));
    QCOMPARE(chart->findChild<QLabel*>("lblChartTitle")->text(), QString("N900MD - Trend Logs - May 28 2024 to May 28 2024"));

    for (auto* plot : chart->plots())
      QVERIFY(!plot->legend->outerRect().intersects(plot->axisRect()->rect()));

    for (const char* name : {"dteFrom", "dteTo"}) {
      auto* box = chart->findChild<QDateEdit*>(name);
      auto* line = box->findChild<QLineEdit*>();
      for (int month = 1; month <= 12; ++month) {
        box->setDate(QDate(2088, month, 28));
        QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) + 4 <= line->contentsRect().width(),
                 qPrintable(line->text()));
      }
    }
  }

  void savedPictureAndPdfShowTheChart() {
    ViewFixture f;
    f.context.state.AircraftDbRoot = f.context.state.AircraftDir.parent_path();
    f.writeAircraftFile("HUSK/TREND/trend.dn", EncodeLogFile(TrendFixture()));
    std::filesystem::path target;
    f.context.chooseSaveFile = [&target](QWidget*, const QString&, const QString&, const std::filesystem::path&) {
      return std::optional(target);
    };
    auto* chart = TrendChart::open(f.context, "N900MD");
    QVERIFY(QTest::qWaitForWindowExposed(chart));

    target = f.dir.path() / "trend.png";
    Action(chart, "mnuSavePicture")->trigger();
    QImage picture(QString::fromStdString(target.string()));
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), chart->findChild<QWidget*>("chartArea")->size());
    QVERIFY(HasColour(picture, LeftEngineColor()));
    QVERIFY(HasColour(picture, RightEngineColor()));
    QVERIFY(HasColour(picture, BelowZeroColor()));

    // Both carry a title: the aircraft, the log and the days shown.
    const QString title("N900MD - Trend Logs - Mar 1 2024 to Mar 10 2024");
    QCOMPARE(chart->findChild<QLabel*>("lblChartTitle")->text(), title);
    QVERIFY(chart->findChild<QWidget*>("chartArea")->isAncestorOf(chart->findChild<QLabel*>("lblChartTitle")));

    target = f.dir.path() / "trend.pdf";
    Action(chart, "mnuSavePdf")->trigger();
    QFile pdf(QString::fromStdString(target.string()));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // Drawn as vectors: no picture of the screen inside, and small.
    QVERIFY(!bytes.contains("/Subtype /Image"));
    QVERIFY2(bytes.size() < 200 * 1024, QByteArray::number(bytes.size()));
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(target.string()), "-"});
    QVERIFY(text.waitForFinished());
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(words.contains(title) && words.contains("EGT Performance Margin"), qPrintable(words));
    QVERIFY(!std::filesystem::exists(f.dir.path() / "trend.pdf.part"));
    QVERIFY(f.dialogs.texts().back() == "Chart saved as\n" + target.string());

    // A place that cannot be written is reported, not claimed as saved.
    const auto shown = f.dialogs.messages.size();
    target = f.dir.path() / "missing" / "trend.png";
    Action(chart, "mnuSavePicture")->trigger();
    QCOMPARE(f.dialogs.messages.size(), shown + 1);
    QVERIFY(f.dialogs.texts().back().starts_with("The picture could not be saved"));
  }

  void dataChartOpensFromTheSheetsAndReadsTheCursor() {
    ViewFixture f;
    std::vector<DataLogRecord> logs(2);
    DataLogRecord& r = logs[1];
    r.window[0].time = {24, 3, 1, 9, 0, 0};
    r.window[1].time = {24, 3, 1, 9, 20, 0};
    for (std::size_t i = 0; i < 180; ++i) {
      r.window[0].fourHertz[i].leftNg = static_cast<std::int16_t>(1800 + i);  // 90.0 % upward by 0.05
      r.window[1].fourHertz[i].leftNg = 1900;
    }
    r.window[0].fourHertz[41].leftEgt = 705;
    r.window[1].fourHertz[41].leftEgt = 690;
    r.window[0].oneHertz[10].oat = 215;
    for (auto& sample : r.window[0].oneHertz) sample.pressureAltitude = 4500;
    f.choose(f.writeAircraftFile("HUSK/DATA/data.dn", EncodeLogFile(logs)));
    QVERIFY(DisplayDataLogFile(f.context).ok);
    auto* sheet = TopLevel("FrmDataSheet1");
    QVERIFY(sheet);
    sheet->findChild<QComboBox*>("cboLogNumber")->setCurrentIndex(1);
    Action(sheet, "mnuChart")->trigger();
    auto* chart = TopLevel<DataLogChart>("FrmDataChart");
    QVERIFY(chart);
    QVERIFY(chart->windowTitle().endsWith(" - Log 2"));
    QVERIFY(QTest::qWaitForWindowExposed(chart));

    chart->showChannel("leftEgt", true);
    chart->showChannel("oat", true);
    auto* w1 = chart->findChild<ChartPlot*>("plotWindow1");
    auto* w2 = chart->findChild<ChartPlot*>("plotWindow2");
    QCOMPARE(w1->graphCount(), 5);  // left Ng, right Ng, Nr, left EGT, OAT
    QCOMPARE(w2->graphCount(), 5);

    // A click puts the cursor on both plots; the table reads every shown channel there.
    w2->replot();
    const int x = qRound(w2->xAxis->coordToPixel(10.3));
    QTest::mouseClick(w2, Qt::LeftButton, {}, QPoint(x, w2->height() / 2));
    QVERIFY(std::abs(w1->cursorX() - 10.3) < 0.1);
    // Exactly: the 4 Hz sample taken at 10.25 s and the 1 Hz sample taken at 10 s.
    chart->setCursorTime(10.3);
    auto* table = chart->findChild<QTableWidget*>("tblCursor");
    QCOMPARE(table->rowCount(), 5);
    const auto row = [table](const QString& name) {
      for (int k = 0; k < table->rowCount(); ++k)
        if (table->item(k, 0)->text() == name) return QStringList{table->item(k, 1)->text(), table->item(k, 2)->text()};
      return QStringList{};
    };
    QCOMPARE(row("Left Ng (%)"), (QStringList{"92.05", "95"}));  // (1800 + 41) / 20
    QCOMPARE(row("Left EGT (C)"), (QStringList{"705", "690"}));
    QCOMPARE(row("OAT (C)"), (QStringList{"21.5", "0"}));
    // The sample nearest to the cursor: at 9.98 s the one taken at 10 s, not at 9.75 s.
    chart->setCursorTime(9.98);
    QCOMPARE(row("Left Ng (%)"), (QStringList{"92", "95"}));  // (1800 + 40) / 20
    chart->setCursorTime(45.5);  // past the windows
    QCOMPARE(row("Left Ng (%)"), (QStringList{"-", "-"}));

    // Channels of different units are read on axes of their own; the same unit shares one.
    chart->showChannel("pressAlt", true);
    QCPGraph* ng = GraphNamed(w1, "Left Ng (%)");
    QCPGraph* altitude = GraphNamed(w1, "PRESS ALT (ft)");
    QVERIFY(ng && altitude);
    QVERIFY(ng->valueAxis() != altitude->valueAxis());
    QCOMPARE(ng->valueAxis()->label(), QString("%"));
    QCOMPARE(altitude->valueAxis()->label(), QString("ft"));
    QCOMPARE(GraphNamed(w1, "OAT (C)")->valueAxis(), GraphNamed(w1, "Left EGT (C)")->valueAxis());
    QVERIFY(ng->valueAxis()->range().upper < 110);  // not stretched to 4500 ft
    QVERIFY(altitude->valueAxis()->range().contains(4500));
    chart->showChannel("pressAlt", false);

    // Zoom and drag keep the windows' plots in step.
    w2->xAxis->setRange(5, 15);
    QCOMPARE(w1->xAxis->range().lower, 5.0);
    QCOMPARE(w1->xAxis->range().upper, 15.0);
    // A channel taken away leaves both plots and the table.
    chart->showChannel("nr", false);
    QCOMPARE(w1->graphCount(), 4);
    QCOMPARE(table->rowCount(), 4);
    QVERIFY(chart->findChild<QLabel*>("lblChartTitle")->text().contains("Log 2 - windows of Mar 1 2024 9:00:00 and Mar 1 2024 9:20:00"));
    QCOMPARE(w1->xAxis->range().lower, 5.0);  // the zoom stays
  }

  void chartAndFleetShowTheWholeHistoryFromTheStore() {
    ViewFixture f;
    f.context.state.AircraftDbRoot = f.context.state.AircraftDir.parent_path();
    const auto logs = TrendFixture();
    // The files hold the latest download only; the store also what came before.
    f.writeAircraftFile("HUSK/TREND/trend.dn", EncodeLogFile(std::vector(logs.end() - 4, logs.end())));
    HistoryImportFile earlier{LogKind::Trend, "earlier", "2024-03-01T00:00:00Z", {}};
    for (TrendRecord r : logs) {
      earlier.records.push_back(r.encode());
      r.time.month = 2;  // a month before: ten more logs
      earlier.records.push_back(r.encode());
    }
    std::filesystem::create_directories(HistoryStorePath(f.context.state).parent_path());
    OpenSqliteHistoryStore(HistoryStorePath(f.context.state))->importFiles("N900MD", std::span(&earlier, 1));

    auto* chart = TrendChart::open(f.context, "N900MD");
    QVERIFY(chart);
    auto* ng = chart->findChild<ChartPlot*>("plotNgMargin");
    QCOMPARE(GraphNamed(ng, "Left PCE-DA0101")->dataCount(), 20);
    QCOMPARE(GraphNamed(ng, "Right PCE-DA0202")->dataCount(), 20);

    auto* table = FleetOverviewForm::open(f.context)->findChild<QTableWidget*>("tblFleet");
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(Cell(table, 0, "Trend Logs"), QString("40"));
    QCOMPARE(Cell(table, 0, "L Ng Margin"), QString("-0.8"));
  }

  void fleetOverviewFromTheMainMenuFlagsAndSorts() {
    ViewFixture f;
    MainMenu menu(f.context, f.dir.path() / "prog");
    f.context.state.AircraftDbRoot = f.context.state.AircraftDir.parent_path();
    f.writeAircraftFile("HUSK/TREND/trend.dn", EncodeLogFile(TrendFixture()));  // N900MD: left Ng below zero
    const auto other = f.context.state.AircraftDbRoot / "A100";
    std::filesystem::create_directories(other / "HUSK/TREND");
    std::vector<TrendRecord> healthy;
    for (int k = 0; k < 6; ++k) healthy.push_back(Trend(0, k, 3.0f, 50.0f, "PCE-1"));
    QVERIFY(WriteWholeFile(other / "HUSK/TREND/trend.dn", EncodeLogFile(healthy)));
    std::vector<ExceedanceRecord> xcd(3);
    QVERIFY(std::filesystem::create_directories(other / "HUSK/XCD"));
    QVERIFY(WriteWholeFile(other / "HUSK/XCD/xcd.dn", EncodeLogFile(xcd)));

    menu.show();
    auto* button = menu.findChild<QPushButton*>("cmdFleet");
    QVERIFY(button);
    QCOMPARE(button->text(), QString("&Fleet Overview"));
    // With the menu's buttons, above "E&xit".
    QVERIFY(button->geometry().bottom() < menu.findChild<QPushButton*>("cmdQuit")->geometry().top());
    QVERIFY(button->geometry().top() > menu.findChild<QPushButton*>("Command7")->geometry().bottom());
    button->click();
    auto* form = TopLevel<FleetOverviewForm>("FrmFleet");
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto* table = form->findChild<QTableWidget*>("tblFleet");
    QCOMPARE(table->rowCount(), 2);
    const auto cell = [table](int row, const QString& heading) { return Cell(table, row, heading); };
    QCOMPARE(cell(0, "Aircraft"), QString("A100"));
    QCOMPARE(cell(0, "Flags"), QString());
    QCOMPARE(cell(0, "Exceedance Logs"), QString("3"));
    QCOMPARE(cell(0, "Exceedances Last Download"), QString("3"));
    QCOMPARE(cell(1, "Aircraft"), QString("N900MD"));
    // -1.8 over its ten logs: below zero and fallen by more than 1.0.
    QCOMPARE(cell(1, "Flags"), QString("L Ng below 0; L Ng falling"));
    QCOMPARE(cell(1, "L Ng Margin"), QString("-0.8"));
    QCOMPARE(cell(1, "L Ng Slope/100h"), QString("-2.00"));
    QCOMPARE(cell(1, "Trend Logs"), QString("20"));
    QVERIFY(!cell(1, "Last Download").isEmpty());

    // Numbers sort as numbers: 6 and 20 trend logs (as text "20" would come first).
    int trendLogs = 0;
    while (table->horizontalHeaderItem(trendLogs)->text() != "Trend Logs") ++trendLogs;
    table->sortItems(trendLogs, Qt::AscendingOrder);
    QCOMPARE(cell(0, "Aircraft"), QString("A100"));
    table->sortItems(trendLogs, Qt::DescendingOrder);
    QCOMPARE(cell(0, "Aircraft"), QString("N900MD"));

    // A double click opens that aircraft's trend chart.
    const QRect rowRect = table->visualItemRect(table->item(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowRect.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rowRect.center());
    auto* chart = TopLevel("FrmTrendChart");
    QVERIFY(chart);
    QCOMPARE(chart->windowTitle(), QString("Trend Chart - N900MD"));

    const auto csv = f.dir.path() / "fleet.csv";
    f.context.chooseSaveFile = [&csv](QWidget*, const QString&, const QString&, const std::filesystem::path&) {
      return std::optional(csv);
    };
    form->findChild<QPushButton*>("cmdExportCsv")->click();
    QFile file(QString::fromStdString(csv.string()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 4);  // heading, two rows, nothing after the last line end
    QVERIFY(lines[2].startsWith("N900MD,L Ng below 0; L Ng falling,"));
  }

  void fleetOverviewSaysWhenTheFleetServerCannotBeReached() {
    ViewFixture f;
    f.context.state.AircraftDbRoot = f.context.state.AircraftDir.parent_path();
    f.writeAircraftFile("HUSK/TREND/trend.dn", EncodeLogFile(TrendFixture()));
    auto* local = FleetOverviewForm::open(f.context);
    QVERIFY(local->findChild<QLabel*>("lblServerNotice")->isHidden());
    QVERIFY(!local->findChild<QPushButton*>("cmdPull")->isEnabled());

    f.context.fleetServer = "postgresql://laptop1@127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/tavo";
    auto* form = FleetOverviewForm::open(f.context);
    auto* notice = form->findChild<QLabel*>("lblServerNotice");
    QVERIFY(!notice->isHidden());
    QVERIFY2(notice->text().contains("the server cannot be reached"), qPrintable(notice->text()));
    QVERIFY(notice->text().endsWith("The local history of this laptop is shown."));
    auto* table = form->findChild<QTableWidget*>("tblFleet");
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(Cell(table, 0, "Trend Logs"), QString("20"));
    QCOMPARE(Cell(table, 0, "Downloaded by"), QString());
  }
};

QTEST_MAIN(ChartsTest)
#include "charts.moc"
