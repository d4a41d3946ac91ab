#pragma once
// Prints report documents through Qt's printer: on the default printer, into one PDF file,
// or into a directory with one PDF file per document. Lines are laid out by the same column
// rules as the text files, in a monospaced font whose character cell is the column grid.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/logs/common/report_sink.h"

class QDateTime;
class QPrinter;
class QString;

namespace tavo {

struct PrintDestination {
  enum class Kind { DefaultPrinter, PdfFile, PdfDirectory };
  Kind kind = Kind::DefaultPrinter;
  std::filesystem::path path;  // the PDF file, or the directory of the print jobs' PDF files

  static PrintDestination defaultPrinter() { return {Kind::DefaultPrinter, {}}; }
  static PrintDestination pdfFile(std::filesystem::path file) { return {Kind::PdfFile, std::move(file)}; }
  static PrintDestination pdfDirectory(std::filesystem::path dir) {
    return {Kind::PdfDirectory, std::move(dir)};
  }
};

// True when the system has a default printer.
bool HasDefaultPrinter();

// The default printer when one exists and PDF was not asked for; otherwise PDF files in
// `pdfDirectory`.
PrintDestination ChoosePrintDestination(bool preferPdf, const std::filesystem::path& pdfDirectory);

// A printer that writes one PDF file: the PDF path of the reports (at print resolution),
// also used by the charts (at screen resolution, so that their fonts keep the size they
// have on screen beside the drawing). Needs a QGuiApplication.
enum class PdfResolution { Print, Screen };
std::unique_ptr<QPrinter> OpenPdfPrinter(const std::filesystem::path& file, const QString& documentName,
                                         PdfResolution resolution = PdfResolution::Print);

// The name of a print job's PDF file, without ".pdf": the aircraft (blanks dropped, any
// character but letters, digits, "-" and "_" as "_"), the kind of log and the local time:
// "N900MD-trend-20240301-093000".
std::string PrintJobFileStem(std::string_view aircraft, std::string_view kind, const QDateTime& at);

// Thrown when a document cannot be printed (no printer, unwritable PDF, no monospaced font).
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Each beginDocument .. endDocument is one print job; into a directory, each job is one PDF
// file named by PrintJobFileStem for `aircraft`. Needs a QGuiApplication.
class PrinterReportSink : public ReportSink {
 public:
  explicit PrinterReportSink(PrintDestination destination, std::string aircraft = {});
  ~PrinterReportSink() override;
  PrinterReportSink(const PrinterReportSink&) = delete;
  PrinterReportSink& operator=(const PrinterReportSink&) = delete;

  void beginDocument(const ReportStart& start) override;
  void line(const ReportLine& line) override;
  void newPage() override;
  void endDocument() override;

  // The documents begun so far, on a printer or as PDF files.
  int documentsStarted() const { return documentsStarted_; }
  // The PDF files written so far, in order (empty when printing on a printer).
  const std::vector<std::filesystem::path>& pdfFiles() const { return pdfFiles_; }

  // The family of the printer font.
  static const char* fontFamily() { return "DejaVu Sans Mono"; }

 private:
  struct Document;
  PrintDestination destination_;
  std::string aircraft_;
  std::unique_ptr<Document> document_;
  std::vector<std::filesystem::path> pdfFiles_;
  int documentsStarted_ = 0;
};

}  // namespace tavo
