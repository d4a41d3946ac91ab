/*
 * Writes CSV text into a string the caller owns. CsvRowWriter puts a comma before every field of a
 * row but the first. CsvField and AppendCsvRow wrap it for one field or a whole row, and
 * LogTextToUtf8 converts a padded Latin-1 log field.
 */
#include "core/export/csv_writer.h"

#include <algorithm>

namespace tavo {

void CsvRowWriter::field(std::string_view text) {
  if (rowStarted_) out_ += ',';
  rowStarted_ = true;
  // A plain loop: a search for any of the four characters asks memchr once per character.
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
  if (plain) {
    out_ += text;
    return;
  }
  out_ += '"';
  for (char c : text) {
    // Each quote inside a quoted field is doubled, so a"b becomes "a""b".
    if (c == '"') out_ += '"';
    out_ += c;
  }
  out_ += '"';
}

void CsvRowWriter::endRow() {
  out_ += "\r\n";
  rowStarted_ = false;
}

std::string CsvField(std::string_view text) {
  std::string field;
  CsvRowWriter(field).field(text);
  return field;
}

void AppendCsvRow(std::string& out, std::span<const std::string> fields) {
  CsvRowWriter row(out);
  for (const std::string& field : fields) row.field(field);
  row.endRow();
}

std::string LogTextToUtf8(std::string_view field) {
  // Cutting at the NUL comes first, so blanks just before the NUL are trimmed too, and bytes after
  // it never count.
  if (const auto nul = field.find('\0'); nul != std::string_view::npos) field = field.substr(0, nul);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  std::string utf8;
  utf8.reserve(field.size());
  for (char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // Bytes 0x80 to 0xFF become two UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

}  // namespace tavo
