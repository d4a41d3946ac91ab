/*
 * Checks TextLineWriter, which places items at 1-based columns by padding with blanks, wraps to a
 * new line when a column has already been passed, and ends lines with CRLF. It also checks
 * TextReportSink, whose open lines stay unfinished until the next line's first item either
 * continues them or forces them to end.
 */
#include "core/logs/common/text_line_writer.h"

#include <gtest/gtest.h>

#include "core/logs/common/field_format.h"
#include "core/logs/common/text_report_sink.h"
#include "support/text_lines.h"

namespace tavo {
namespace {

using test::Blanks;

TEST(TextLineWriter, PlacesItemsAtOneBasedColumns) {
  TextLineWriter w;
  w.place(10, "Number of Flights");
  w.place(62, FormatCount(123));
  w.endLine();
  // FormatCount frames the number with one blank on each side. "Number of Flights" ends at column
  // 26, so 35 blanks reach column 62.
  EXPECT_EQ(w.text(), Blanks(9) + "Number of Flights" + Blanks(61 - 26) + " 123 \r\n");
}

TEST(TextLineWriter, PassedColumnWrapsToANewLine) {
  TextLineWriter w;
  w.place(10, "Time Above");
  w.place(23, "12345.00");  // ends at column 30
  w.place(30, "%");          // current column 31 is past 30: wraps
  w.endLine();
  EXPECT_EQ(w.text(), Blanks(9) + "Time Above" + Blanks(3) + "12345.00\r\n" + Blanks(29) + "%\r\n");
}

TEST(TextLineWriter, ExactColumnAddsNothing) {
  TextLineWriter w;
  w.place(1, "ABCD");
  w.place(5, "E");
  w.endLine();
  EXPECT_EQ(w.text(), "ABCDE\r\n");
}

TEST(TextReportSink, OpenLineIsEndedByTheNextLinesFirstItem) {
  TextReportSink sink;
  // Empty items still pad: the open line becomes 61 blanks once column 10 of the next line ends
  // it.
  sink.line({{{10, ""}, {62, ""}}, /*open=*/true});
  sink.line({{{10, "PARAMETER"}, {62, "RANGE OF VALUES"}}});
  EXPECT_EQ(sink.text(), Blanks(61) + "\r\n" + Blanks(9) + "PARAMETER" + Blanks(43) + "RANGE OF VALUES\r\n");
}

TEST(TextReportSink, OpenLineContinuesWhenTheNextItemIsFurtherRight) {
  TextReportSink sink;
  sink.line({{{10, "AB"}, {20, ""}}, /*open=*/true});
  sink.line({{{30, "X"}}});
  EXPECT_EQ(sink.text(), Blanks(9) + "AB" + Blanks(18) + "X\r\n");
}

}  // namespace
}  // namespace tavo
