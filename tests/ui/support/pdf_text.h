#pragma once
// Reads printed PDF files back: their text laid out in columns, page by page, and their
// page count, through poppler's pdftotext and pdfinfo.

#include <filesystem>
#include <string>
#include <vector>

namespace tavo::test {

// The text of each page of a 10 point report in `pdf`, one character per column
// (`pdftotext -fixed` with the printer font's character width).
std::vector<std::string> PdfPages(const std::filesystem::path& pdf);

// The lines of one page, trailing blanks removed.
std::vector<std::string> PageLines(const std::string& page);

// The page count that pdfinfo reports, or -1.
int PdfPageCount(const std::filesystem::path& pdf);

// The 0-based character position of `text` in the first line of `lines` that contains it,
// or -1.
int ColumnOf(const std::vector<std::string>& lines, const std::string& text);

}  // namespace tavo::test
