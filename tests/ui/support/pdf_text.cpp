/*
 * Runs poppler's pdftotext and pdfinfo as child processes and parses their standard output.
 * PdfPages splits the fixed-width text at form feeds, PageLines splits a page at newlines, and
 * ColumnOf finds where a string first appears. A failed or timed-out run yields empty text, so
 * PdfPages returns no pages and PdfPageCount returns -1.
 */
#include "ui/support/pdf_text.h"

#include <QProcess>
#include <QStringList>

namespace tavo::test {
namespace {

// The advance of a character of the 10 point printer font: with it pdftotext puts every
// character at its own column (-layout alone squeezes runs of blanks).
const QString kCharWidthPoints = QStringLiteral("6.02");

std::string Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  // Waits up to 30 seconds; a process that runs longer gives empty output.
  if (!process.waitForFinished(30000)) return {};
  return process.readAllStandardOutput().toStdString();
}

}  // namespace

std::vector<std::string> PdfPages(const std::filesystem::path& pdf) {
  const std::string text =
      Run("pdftotext", {"-fixed", kCharWidthPoints, QString::fromStdString(pdf.string()), "-"});
  std::vector<std::string> pages;
  std::size_t start = 0;
  // pdftotext ends each page with a form feed, so each \f closes one page: "A\fB\f" gives pages A
  // and B.
  for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
    pages.push_back(text.substr(start, ff - start));
  // Text after the last form feed becomes a page only if it holds more than newlines.
  if (start < text.size() && text.find_first_not_of("\n", start) != std::string::npos)
    pages.push_back(text.substr(start));
  return pages;
}

std::vector<std::string> PageLines(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The <= keeps the piece after the last newline: "a\nb" gives a and b, "a\n" gives a and an
  // empty line.
  while (start <= page.size()) {
    std::size_t end = page.find('\n', start);
    if (end == std::string::npos) end = page.size();
    std::string line = page.substr(start, end - start);
    // For an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

int PdfPageCount(const std::filesystem::path& pdf) {
  const std::string info = Run("pdfinfo", {QString::fromStdString(pdf.string())});
  const auto at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  // stoi skips the blanks after the label, as in "Pages:   2".
  return std::stoi(info.substr(at + 6));
}

int ColumnOf(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& line : lines)
    if (auto at = line.find(text); at != std::string::npos) return static_cast<int>(at);
  return -1;
}

}  // namespace tavo::test
