#pragma once
// The column rules of every text report: items placed at 1-based character columns, a
// column already passed wraps to a new line, open lines, CR LF line ends.

#include <string>
#include <string_view>

namespace tavo {

class TextLineWriter {
 public:
  // Places `text` at 1-based `column`: pads with blanks up to column - 1; when the line is
  // already past the column, ends it first and starts the new line with column - 1 blanks.
  void place(int column, std::string_view text);

  // Ends the current line with CR LF.
  void endLine();

  // 1-based column where the next character would go.
  int column() const { return column_; }

  const std::string& text() const { return out_; }
  std::string take();

 private:
  std::string out_;
  int column_ = 1;
};

}  // namespace tavo
