#pragma once
// The column rules of every text report: items placed at 1-based character columns, a
// column already passed wraps to a new line, open lines, CR LF line ends.

#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace tavo {

class TextLineWriter {
 public:
  // Places `text` at 1-based `column`: pads with blanks up to column - 1; when the line is
  // already past the column, ends it first and starts the new line with column - 1 blanks.
  void place(int column, std::string_view text);

  // Places each item (anything with `column` and `text`) in turn, as place() would: the
  // characters of all of them are measured first and appended at once.
  template <class Item>
  void place(std::span<const Item> items);

  // Ends the current line with CR LF.
  void endLine();

  // 1-based column where the next character would go.
  int column() const { return column_; }

  const std::string& text() const { return out_; }
  std::string take();

  // Forgets the text so far, keeping its storage, but not the column: what follows is placed
  // as if the text were still there. For writing a long report out in pieces.
  void discardText() { out_.clear(); }

 private:
  // The layout of the next item from `column`: whether it wraps, where it starts, where the
  // line stands after it.
  struct Step {
    bool wraps;
    int start;
    int next;
  };
  static Step Layout(int column, int itemColumn, std::size_t size) {
    if (itemColumn < 1) itemColumn = 1;
    const bool wraps = column > itemColumn;
    return {wraps, itemColumn, itemColumn + static_cast<int>(size)};
  }

  std::string out_;
  int column_ = 1;
};

template <class Item>
void TextLineWriter::place(std::span<const Item> items) {
  std::size_t added = 0;
  int column = column_;
  for (const auto& item : items) {
    const Step step = Layout(column, item.column, item.text.size());
    if (step.wraps) {
      added += 2;
      column = 1;
    }
    added += static_cast<std::size_t>(step.start - column) + item.text.size();
    column = step.next;
  }
  // Blanks throughout, then the line breaks and the texts copied over them.
  const std::size_t at = out_.size();
  out_.append(added, ' ');
  char* cursor = out_.data() + at;
  for (const auto& item : items) {
    const Step step = Layout(column_, item.column, item.text.size());
    if (step.wraps) {
      *cursor++ = '\r';
      *cursor++ = '\n';
      column_ = 1;
    }
    cursor += static_cast<std::size_t>(step.start - column_);
    std::memcpy(cursor, item.text.data(), item.text.size());
    cursor += item.text.size();
    column_ = step.next;
  }
}

}  // namespace tavo
