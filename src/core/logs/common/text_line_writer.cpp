#include "core/logs/common/text_line_writer.h"

#include <utility>

namespace tavo {

void TextLineWriter::place(int column, std::string_view text) {
  if (column < 1) column = 1;
  if (column_ > column) endLine();
  out_.append(static_cast<std::size_t>(column - column_), ' ');
  column_ = column;
  out_.append(text);
  column_ += static_cast<int>(text.size());
}

void TextLineWriter::endLine() {
  out_.append("\r\n");
  column_ = 1;
}

std::string TextLineWriter::take() {
  column_ = 1;
  return std::exchange(out_, {});
}

}  // namespace tavo
