#include "platform/printer_report_sink.h"

#include <QDateTime>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <string_view>

#include "core/logs/common/text_line_writer.h"

namespace tavo {
namespace {

constexpr double kTwipsPerInch = 1440.0;

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A free name in `dir` for a print job: PrintJobFileStem, then "-2", "-3"... when taken.
std::filesystem::path NextPdfFile(const std::filesystem::path& dir, const std::string& stem) {
  for (int n = 1;; ++n) {
    auto path = dir / (stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".pdf");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !std::filesystem::is_symlink(path, ec)) return path;
  }
}

}  // namespace

std::unique_ptr<QPrinter> OpenPdfPrinter(const std::filesystem::path& file, const QString& documentName,
                                         PdfResolution resolution) {
  auto printer = std::make_unique<QPrinter>(resolution == PdfResolution::Print ? QPrinter::HighResolution
                                                                               : QPrinter::ScreenResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(file.string()));
  printer->setDocName(documentName);
  return printer;
}

std::string PrintJobFileStem(std::string_view aircraft, std::string_view kind, const QDateTime& at) {
  std::string stem;
  // The aircraft number names a file here: nothing in it may lead elsewhere.
  for (const char c : aircraft) {
    if (c == ' ') continue;
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    stem += plain ? c : '_';
  }
  if (!stem.empty()) stem += '-';
  stem += kind;
  stem += at.toString("-yyyyMMdd-HHmmss").toStdString();
  return stem;
}

bool HasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

PrintDestination ChoosePrintDestination(bool preferPdf, const std::filesystem::path& pdfDirectory) {
  if (!preferPdf && HasDefaultPrinter()) return PrintDestination::defaultPrinter();
  return PrintDestination::pdfDirectory(pdfDirectory);
}

// One open print job. Items are placed by a TextLineWriter, so columns, wraps and open lines
// follow the text-file rules exactly; each placed item is drawn at its character cell.
struct PrinterReportSink::Document {
  struct Segment {
    int column;
    QString text;
    bool bold;
    bool underline;
  };

  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  QFont font;
  double charWidth = 0;
  double lineHeight = 0;
  double ascent = 0;
  double left = 0;
  double top = 0;
  double y = 0;
  TextLineWriter writer;
  std::vector<Segment> pending;  // items of the physical line not yet ended

  void place(const ReportLine& line, const ReportItem& item) {
    const std::size_t before = writer.text().size();
    writer.place(item.column, item.text);
    if (writer.text().find("\r\n", before) != std::string::npos) finishLine();
    if (item.text.empty()) return;
    const int start = writer.column() - static_cast<int>(item.text.size());
    pending.push_back({start, Latin1(item.text), line.bold, line.underline});
  }

  void endLine() {
    writer.endLine();
    finishLine();
    writer.take();  // at column 1 again: nothing of the next line is held
  }

  // Draws the physical line just ended and moves down one line, on a new page when the
  // line would fall below the printable area.
  void finishLine() {
    if (y + lineHeight > printer->height() && y > top) breakPage();
    for (const auto& segment : pending) {
      QFont styled = font;
      styled.setBold(segment.bold);
      styled.setUnderline(segment.underline);
      painter.setFont(styled);
      painter.drawText(QPointF(left + (segment.column - 1) * charWidth, y + ascent), segment.text);
    }
    pending.clear();
    y += lineHeight;
  }

  void breakPage() {
    if (!printer->newPage()) throw PrintError("The printer could not start a new page");
    y = top;
  }
};

PrinterReportSink::PrinterReportSink(PrintDestination destination, std::string aircraft)
    : destination_(std::move(destination)), aircraft_(std::move(aircraft)) {}

PrinterReportSink::~PrinterReportSink() {
  if (document_ && document_->painter.isActive()) document_->painter.end();
}

void PrinterReportSink::beginDocument(const ReportStart& start) {
  if (document_) endDocument();
  const QString documentName = QStringLiteral("TAVOGROUND report");
  auto doc = std::make_unique<Document>();
  std::filesystem::path pdf;
  switch (destination_.kind) {
    case PrintDestination::Kind::DefaultPrinter: {
      const QPrinterInfo info = QPrinterInfo::defaultPrinter();
      if (info.isNull()) throw PrintError("No printer is installed");
      doc->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
      doc->printer->setDocName(documentName);
      break;
    }
    case PrintDestination::Kind::PdfFile:
      pdf = destination_.path;
      break;
    case PrintDestination::Kind::PdfDirectory: {
      std::error_code ec;
      std::filesystem::create_directories(destination_.path, ec);
      pdf = NextPdfFile(destination_.path, PrintJobFileStem(aircraft_, start.kind, QDateTime::currentDateTime()));
      break;
    }
  }
  if (!doc->printer) doc->printer = OpenPdfPrinter(pdf, documentName);

  doc->font = QFont(QString::fromLatin1(fontFamily()));
  doc->font.setStyleHint(QFont::TypeWriter);
  doc->font.setFixedPitch(true);
  doc->font.setPointSize(start.fontSize);
  if (!QFontInfo(doc->font).fixedPitch())
    throw PrintError("The printer font \"DejaVu Sans Mono\" is not installed as a monospaced font");

  if (!doc->painter.begin(doc->printer.get()))
    throw PrintError(pdf.empty() ? "The printer cannot be opened"
                                 : "The PDF file cannot be written:\n" + pdf.string());
  doc->painter.setFont(doc->font);
  // Measured with the printer's metrics: the screen's would misplace every column.
  const QFontMetricsF metrics(doc->font, doc->printer.get());
  doc->charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
  doc->lineHeight = metrics.lineSpacing();
  doc->ascent = metrics.ascent();
  const double dotsPerTwip = doc->printer->resolution() / kTwipsPerInch;
  doc->left = start.leftTwips * dotsPerTwip;
  doc->top = start.topTwips * dotsPerTwip;
  doc->y = doc->top;

  ++documentsStarted_;
  if (!pdf.empty()) pdfFiles_.push_back(pdf);
  document_ = std::move(doc);
}

void PrinterReportSink::line(const ReportLine& line) {
  if (!document_) beginDocument(ReportStart{});
  for (const auto& item : line.items) document_->place(line, item);
  if (!line.open) document_->endLine();
}

void PrinterReportSink::newPage() {
  if (!document_) return;
  // A new page starts at its top-left: an open line of blanks still pending is dropped
  // rather than carried over as an extra blank line at the head of the page.
  document_->pending.clear();
  document_->writer.take();
  document_->breakPage();
}

void PrinterReportSink::endDocument() {
  if (!document_) return;
  auto doc = std::move(document_);
  if (!doc->pending.empty()) doc->finishLine();
  if (!doc->painter.end()) throw PrintError("The print job could not be completed");
}

}  // namespace tavo
