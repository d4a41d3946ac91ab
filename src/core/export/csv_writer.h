#pragma once
// Comma-separated values as RFC 4180 has them: fields separated by commas, each row ended
// by CR LF, and a field that holds a comma, a quote, CR or LF enclosed in quotes with its
// quotes doubled. Text is UTF-8.

#include <span>
#include <string>
#include <string_view>

namespace tavo {

std::string CsvField(std::string_view text);

// Appends rows to `out` field by field, without building a row first: a data log's export
// writes 360 rows per log.
class CsvRowWriter {
 public:
  explicit CsvRowWriter(std::string& out) : out_(out) {}

  void field(std::string_view text);
  // Ends the row; the next field starts a new one.
  void endRow();

 private:
  std::string& out_;
  bool rowStarted_ = false;
};

// Appends one row of `fields` to `out`.
void AppendCsvRow(std::string& out, std::span<const std::string> fields);

// An 8-bit text field of a log (Latin-1, as the unit writes it) in UTF-8: the characters
// before any NUL, without the blanks that pad it.
std::string LogTextToUtf8(std::string_view field);

}  // namespace tavo
