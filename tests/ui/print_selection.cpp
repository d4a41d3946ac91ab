// The print selection form printing to PDF, read back: one document per flight log in the
// order data, exceedance, fault, trend, cumulative, setup; the reports' columns, omitted
// underscore lines and page counts; the boxes cleared after a run.

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "ui/support/pdf_text.h"
#include "ui/support/view_fixture.h"
#include "ui/tools/frm_print.h"

using namespace tavo;
using namespace tavo::test;
using namespace tavo::ui;

namespace {

QCheckBox* Box(QWidget* form, int k) { return form->findChild<QCheckBox*>(QString("Check1_%1").arg(k)); }

// The PDF files of `dir` in the order they were written.
std::vector<std::filesystem::path> Pdfs(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::exists(dir))
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
  });
  return files;
}

std::string FirstLine(const std::filesystem::path& pdf) {
  for (const auto& line : PageLines(PdfPages(pdf).at(0)))
    if (line.find_first_not_of(' ') != std::string::npos) return line.substr(line.find_first_not_of(' '));
  return {};
}

// All lines of all pages of a PDF.
std::vector<std::string> AllLines(const std::filesystem::path& pdf) {
  std::vector<std::string> lines;
  for (const auto& page : PdfPages(pdf))
    for (auto& line : PageLines(page)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

class PrintSelectionTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { CloseAllWindows(); }

  void allLogsPrintInOrderOneDocumentPerFlightLog() {
    ViewFixture f;
    f.context.state.AircraftNumber = "N900MD  ";
    WriteSampleLogsToAircraft(GenerateSampleLogs(11, {.data = 1, .xcd = 3, .fault = 1, .trend = 2}),
                              f.context.state.AircraftDir);
    FrmPrint* form = FrmPrint::open(f.context);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->windowTitle(), QString("Print Logs"));
    QCOMPARE(Box(form, 6)->text(), QString("Print &All Logs"));
    QVERIFY(!form->findChild<QProgressBar*>("ProgressBar1")->isVisible());
    auto* print = form->findChild<QPushButton*>("Command2");
    const QSize size = form->size();
    const QRect printButton = print->geometry();
    Box(form, 6)->click();
    for (int k = 0; k < 6; ++k) QVERIFY(Box(form, k)->isChecked());
    print->click();
    // The progress bar came and went without moving the buttons or growing the form.
    QCOMPARE(form->size(), size);
    QCOMPARE(print->geometry(), printButton);

    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{"Print Job Complete"});
    for (int k = 0; k < 7; ++k) QVERIFY(!Box(form, k)->isChecked());
    QVERIFY(!form->findChild<QProgressBar*>("ProgressBar1")->isVisible());
    QVERIFY(!f.dialogs.progress.empty());

    const auto pdfs = Pdfs(f.pdfDirectory());
    std::vector<std::string> titles;
    for (const auto& pdf : pdfs) titles.push_back(FirstLine(pdf));
    const std::vector<std::string> expected{"DATA LOG INFORMATION", "EXCEEDANCE DATA", "EXCEEDANCE DATA",
                                            "EXCEEDANCE DATA",      "FAULT DATA",      "TREND DATA",
                                            "TREND DATA",           "CUMULATIVE DATA", "SETUP DATA"};
    QCOMPARE(titles, expected);
    // Each named by the aircraft, the log kind and the time it was printed.
    const std::vector<std::string> kinds{"data", "xcd", "xcd", "xcd", "fault", "trend", "trend", "cum", "setup"};
    for (std::size_t k = 0; k < pdfs.size(); ++k)
      QVERIFY2(pdfs[k].filename().string().starts_with("N900MD-" + kinds[k] + "-2"), pdfs[k].c_str());

    // Data log: each window's four-hertz table starts on its first page, each one-hertz
    // table on a page of its own: at least six pages.
    const auto dataPages = PdfPages(pdfs[0]);
    QCOMPARE(PdfPageCount(pdfs[0]), static_cast<int>(dataPages.size()));
    QVERIFY(dataPages.size() >= 6);
    int oneHertzPages = 0, batteryPages = 0;
    for (const auto& page : dataPages) {
      const auto lines = PageLines(page);
      if (ColumnOf(lines, "L-EOT") >= 0) {
        ++oneHertzPages;
        QCOMPARE(ColumnOf(lines, "HOP2") - ColumnOf(lines, "L-EOT"), 82 - 5);
        // The table's title heads its page: only the blank line before it.
        const auto title = std::find_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.find("One Hertz Data") != std::string::npos; });
        QVERIFY(title != lines.end() && title - lines.begin() <= 2);
      }
      for (const auto& line : lines)
        if (line.find("BATT") != std::string::npos) {
          ++batteryPages;
          QCOMPARE(static_cast<int>(line.find("PDLPOS") - line.find("BATT")), 35 - 5);
        }
    }
    QCOMPARE(oneHertzPages, 2);
    QCOMPARE(batteryPages, 2);
    const auto dataLines = AllLines(pdfs[0]);
    QCOMPARE(ColumnOf(dataLines, "RECORDING RATE") - ColumnOf(dataLines, "PARAMETER"), 60 - 10);

    // Setup log: two pages, the right engine on the second.
    QCOMPARE(PdfPageCount(pdfs[8]), 2);
    const auto setupPages = PdfPages(pdfs[8]);
    QVERIFY(setupPages[0].find("Engine Left:") != std::string::npos);
    QVERIFY(setupPages[1].find("Engine Right:") != std::string::npos);
    QVERIFY(setupPages[1].find("PARAMETER") != std::string::npos);

    // Cumulative: one page, values at column 62, part tables at 30, 55 and 75.
    const auto cumLines = AllLines(pdfs[7]);
    QCOMPARE(PdfPageCount(pdfs[7]), 1);
    QCOMPARE(ColumnOf(cumLines, "RANGE OF VALUES") - ColumnOf(cumLines, "PARAMETER"), 62 - 10);
    QCOMPARE(ColumnOf(cumLines, "Total Hours") - ColumnOf(cumLines, "Total Cycles"), 75 - 55);

    // Exceedance: values at column 50.
    const auto xcdLines = AllLines(pdfs[1]);
    QCOMPARE(ColumnOf(xcdLines, "RANGE OF VALUES") - ColumnOf(xcdLines, "PARAMETER"), 50 - 10);

    // No report prints its underscore lines.
    for (const auto& pdf : pdfs)
      for (const auto& line : AllLines(pdf)) QVERIFY2(line.find("___") == std::string::npos, line.c_str());

    // The boxes are cleared: a second run prints nothing.
    form->findChild<QPushButton*>("Command2")->click();
    QCOMPARE(Pdfs(f.pdfDirectory()).size(), pdfs.size());
    QCOMPARE(f.dialogs.texts().back(), std::string("Print Job Complete\nNothing was printed."));
  }

  void missingFileEndsTheRunAndExitReturnsToTheMenu() {
    ViewFixture f;
    WriteSampleLogsToAircraft(GenerateSampleLogs(5, {.data = 1, .xcd = 1, .fault = 1, .trend = 1}),
                              f.context.state.AircraftDir);
    std::filesystem::remove(f.context.state.AircraftDir / "HUSK" / "fault" / "fault.dn");
    FrmPrint* form = FrmPrint::open(f.context);
    Box(form, 1)->click();
    Box(form, 2)->click();
    Box(form, 3)->click();
    form->findChild<QPushButton*>("Command2")->click();
    QCOMPARE(f.dialogs.texts(), std::vector<std::string>{"File was not found!"});
    QCOMPARE(Pdfs(f.pdfDirectory()).size(), std::size_t{1});
    for (int k = 0; k < 7; ++k) QVERIFY(!Box(form, k)->isChecked());
    form->findChild<QPushButton*>("Command1")->click();
    QCOMPARE(f.huskMenuShown, 1);
  }

  // Without a printer the reports become PDF files in the program directory's PRINT folder;
  // the closing message says so only when files were written, and says plainly when none were.
  void closingMessageTellsWhereReportsWentOnlyWhenSomeWere() {
    if (HasDefaultPrinter()) QSKIP("this machine has a printer");
    ViewFixture f;
    f.context.printDestination = PrintDestination::defaultPrinter();
    const auto printDir = f.context.state.InstallDir / "PRINT";
    f.writeAircraftFile("HUSK/FAULT/fault.dn", EncodeLogFile(std::vector<FaultRecord>{}, 0));
    FrmPrint* form = FrmPrint::open(f.context);
    Box(form, 2)->click();
    form->findChild<QPushButton*>("Command2")->click();
    QCOMPARE(f.dialogs.texts(), (std::vector<std::string>{"Fault Log File holds no logs to print",
                                                          "Print Job Complete\nNothing was printed."}));
    QVERIFY(Pdfs(printDir).empty());

    f.writeAircraftFile("HUSK/FAULT/fault.dn", EncodeLogFile(std::vector{FaultRecord{}}));
    Box(form, 2)->click();
    form->findChild<QPushButton*>("Command2")->click();
    QCOMPARE(f.dialogs.texts().back(),
             "Print Job Complete\nNo printer is installed: written as PDF in\n" + printDir.string());
    QCOMPARE(Pdfs(printDir).size(), std::size_t{1});
  }
};

QTEST_MAIN(PrintSelectionTest)
#include "print_selection.moc"
