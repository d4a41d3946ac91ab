// The printer sink on PDF, read back with pdftotext: columns as character cells, the text
// file's wrap and open-line rules, automatic and requested page breaks, one file per job.

#include <QDateTime>
#include <QFont>
#include <QRegularExpression>
#include <QFontInfo>
#include <QtTest>

#include "platform/printer_report_sink.h"
#include "ui/support/pdf_text.h"
#include "support/temp_dir.h"

using namespace tavo;
using namespace tavo::test;

namespace {

ReportLine Line(std::vector<ReportItem> items, bool open = false) {
  ReportLine line;
  line.items = std::move(items);
  line.open = open;
  return line;
}

}  // namespace

class PrinterReportSinkTest : public QObject {
  Q_OBJECT

 private slots:
  void printerFontIsMonospaced() {
    QFont font(PrinterReportSink::fontFamily());
    font.setPointSize(10);
    QVERIFY(QFontInfo(font).fixedPitch());
    QCOMPARE(QFontInfo(font).family(), QString(PrinterReportSink::fontFamily()));
  }

  void columnsWrapsAndOpenLinesFollowTheTextRules() {
    TempDir dir;
    PrinterReportSink sink(PrintDestination::pdfFile(dir.path() / "doc.pdf"));
    sink.beginDocument(ReportStart{10, 30, 30});
    sink.line(Line({{35, "CUMULATIVE DATA"}}));
    sink.line(Line({{10, ""}, {62, ""}}, true));  // open blank line
    sink.line(Line({{10, "PARAMETER"}, {62, "RANGE OF VALUES"}}));
    sink.line(Line({{10, "Number of Flights"}, {62, " 123 "}}));
    sink.line(Line({{10, "Serial No."}, {30, "XYZ-1234567890"}, {40, "wrapped"}}));
    sink.endDocument();

    const auto pages = PdfPages(dir.path() / "doc.pdf");
    QCOMPARE(pages.size(), std::size_t{1});
    const auto lines = PageLines(pages[0]);
    const int base = ColumnOf(lines, "PARAMETER");
    QVERIFY(base >= 0);
    QCOMPARE(ColumnOf(lines, "CUMULATIVE DATA") - base, 25);
    QCOMPARE(ColumnOf(lines, "RANGE OF VALUES") - base, 52);
    QCOMPARE(ColumnOf(lines, "123") - base, 53);
    // Column 40 is already passed after the serial number: the item starts a new line there.
    QCOMPARE(ColumnOf(lines, "wrapped") - base, 30);
    int titleRow = -1, headRow = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      if (lines[i].find("CUMULATIVE DATA") != std::string::npos) titleRow = i;
      if (lines[i].find("PARAMETER") != std::string::npos) headRow = i;
    }
    // The open blank line is ended by the heading's first item: one blank line between.
    QCOMPARE(headRow - titleRow, 2);
  }

  void longDocumentsBreakPagesAndEachJobIsOneFile() {
    TempDir dir;
    PrinterReportSink sink(PrintDestination::pdfDirectory(dir.path() / "out"), "N900MD  ");
    sink.beginDocument(ReportStart{.kind = "trend"});
    for (int i = 1; i <= 150; ++i) sink.line(Line({{5, "row " + std::to_string(i)}}));
    sink.newPage();
    sink.line(Line({{10, "after the break"}}));
    sink.endDocument();
    sink.beginDocument(ReportStart{.kind = "trend"});
    sink.line(Line({{10, "second job"}}));
    sink.endDocument();

    // Each job its own file, named by aircraft, log kind and time; a second job within the
    // same second gets "-2".
    QCOMPARE(sink.pdfFiles().size(), std::size_t{2});
    const QRegularExpression name("^N900MD-trend-\\d{8}-\\d{6}(-2)?\\.pdf$");
    for (const auto& file : sink.pdfFiles()) QVERIFY2(name.match(QString::fromStdString(file.filename().string())).hasMatch(), file.c_str());
    QVERIFY(sink.pdfFiles()[0] != sink.pdfFiles()[1]);
    const auto pages = PdfPages(sink.pdfFiles()[0]);
    QVERIFY(pages.size() >= 3);  // 150 lines need more than two pages of 10 point text
    QVERIFY(pages.back().find("after the break") != std::string::npos);
    QVERIFY(pages[pages.size() - 2].find("row 150") != std::string::npos);
    QCOMPARE(PdfPageCount(sink.pdfFiles()[1]), 1);
    QVERIFY(PdfPages(sink.pdfFiles()[1])[0].find("second job") != std::string::npos);
  }

  void printJobNamesCannotLeaveTheirDirectory() {
    const QDateTime at(QDate(2024, 3, 1), QTime(9, 30, 5));
    QCOMPARE(PrintJobFileStem("N900MD  ", "cum", at), std::string("N900MD-cum-20240301-093005"));
    QCOMPARE(PrintJobFileStem("../x/y", "xcd", at), std::string("___x_y-xcd-20240301-093005"));
    QCOMPARE(PrintJobFileStem("", "data", at), std::string("data-20240301-093005"));
  }

  void anUnwritablePdfIsAPrintError() {
    PrinterReportSink sink(PrintDestination::pdfFile("/proc/no-such-dir/doc.pdf"));
    QVERIFY_THROWS_EXCEPTION(PrintError, sink.beginDocument(ReportStart{}));
  }
};

QTEST_MAIN(PrinterReportSinkTest)
#include "printer_report_sink.moc"
