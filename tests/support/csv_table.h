#pragma once
// Reading CSV text back into rows of fields, as RFC 4180 writes them. A row that does not
// end in CR LF, or a bare line feed outside quotes, throws std::runtime_error.

#include <stdexcept>
#include <string>
#include <vector>

namespace tavo::test {

using Table = std::vector<std::vector<std::string>>;

inline Table ParseCsv(const std::string& text) {
  Table rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string& field = rows.back().back();
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\r') {
      if (i + 1 == text.size() || text[i + 1] != '\n')
        throw std::runtime_error("row " + std::to_string(rows.size()) + " does not end in CR LF");
      ++i;
      rows.emplace_back(1);
    } else {
      if (c == '\n') throw std::runtime_error("bare line feed in row " + std::to_string(rows.size()));
      field += c;
    }
  }
  if (quoted || rows.back() != std::vector<std::string>(1)) throw std::runtime_error("the last row does not end in CR LF");
  rows.pop_back();
  return rows;
}

}  // namespace tavo::test
