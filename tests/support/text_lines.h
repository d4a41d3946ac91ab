#pragma once
// Helpers for comparing report text with expected lines written from the column rules, and
// for reading back the files the program writes.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/file_bytes.h"

namespace tavo::test {

inline std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// One expected line: each text placed at its 1-based column after blank padding.
inline std::string At(std::initializer_list<std::pair<int, std::string>> items) {
  std::string line;
  for (const auto& [column, text] : items) {
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

// The CR LF-ended lines of a text; a text not ending in CR LF gets a marker last line.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size()) lines.push_back("<unterminated>" + text.substr(start));
  return lines;
}

}  // namespace tavo::test
