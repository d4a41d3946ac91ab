/*
 * Holds the out-of-line column-writer steps: placing one item, ending a line with CR LF, and
 * handing over the text.
 */
#include "core/logs/common/text_line_writer.h"

#include <utility>

namespace tavo {

void TextLineWriter::place(int column, std::string_view text) {
  struct Item {
    int column;
    std::string_view text;
  };
  const Item item{column, text};
  // A one-element span sends the single item through the batch overload, so both follow the same
  // wrap rule.
  place(std::span<const Item>(&item, 1));
}

void TextLineWriter::endLine() {
  out_.append("\r\n", 2);
  column_ = 1;
}

std::string TextLineWriter::take() {
  column_ = 1;
  return std::exchange(out_, {});
}

}  // namespace tavo
