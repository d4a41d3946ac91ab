// The printed variant of the flight log reports: what paper shows differently from the file.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/logs/common/recorded_report.h"
#include "core/logs/flight/flight_reports.h"

namespace tavo {
namespace {

// A line counts as a rule if any item holds three underscores, the form the text output gives its
// underlines.
bool HasRule(const ReportLine& line) {
  return std::any_of(line.items.begin(), line.items.end(),
                     [](const ReportItem& i) { return i.text.find("___") != std::string::npos; });
}

std::vector<int> Columns(const ReportLine& line) {
  std::vector<int> columns;
  for (const auto& i : line.items) columns.push_back(i.column);
  return columns;
}

// Returns the first line on any page whose first item has exactly this text, or nullptr.
const ReportLine* Find(const RecordedDocument& doc, std::string_view firstText) {
  for (const auto& page : doc.pages)
    for (const auto& line : page)
      if (!line.items.empty() && line.items[0].text == firstText) return &line;
  return nullptr;
}

// On paper the report uses a 10-point font and 30-twip margins. It has three pages per window,
// with headings marked by the underline flag instead of underscore lines.
TEST(FlightPrintedReports, DataLogSixPagesUnderlinedHeadingsNoRules) {
  RecordingReportSink sink;
  DataLogRecord r;
  r.window[0].oneHertz[0].pedalPosition = OneHertzSample::kInvalidPedalPosition;
  DescribeDataLogReport(r, ReportTarget::Printer, sink);
  ASSERT_EQ(sink.documents.size(), 1u);
  const auto& doc = sink.documents[0];
  EXPECT_TRUE(doc.ended);
  EXPECT_EQ(doc.start.fontSize, 10);
  EXPECT_EQ(doc.start.leftTwips, 30);
  EXPECT_EQ(doc.start.topTwips, 30);
  ASSERT_EQ(doc.pages.size(), 6u);

  const auto& first = doc.pages[0].front();
  EXPECT_EQ(first.items[0].text, "DATA LOG INFORMATION");  // no empty first line
  EXPECT_TRUE(first.underline);
  for (const auto& page : doc.pages)
    for (const auto& line : page) EXPECT_FALSE(HasRule(line));

  // Each window: header and four-hertz table, then two one-hertz pages.
  for (int w = 0; w < 2; ++w) {
    // The first page of each window holds 5 + 2 + 16 + 4 + 2 + 180 lines, the 180 being the
    // four-hertz rows. The document's first page has 2 more lines on top.
    EXPECT_EQ(doc.pages[3 * w].size() - (w == 0 ? 2 : 0), 5u + 2 + 16 + 4 + 2 + 180) << w;
    EXPECT_EQ(doc.pages[3 * w + 1][1].items[0].text, "One Hertz Data");
    EXPECT_TRUE(doc.pages[3 * w + 1][1].underline);
  }
  const auto* rate = Find(doc, "PARAMETER");
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(Columns(*rate), (std::vector<int>{10, 60}));
  EXPECT_TRUE(rate->underline);
  // The paper columns differ from the text file's, which are every 8 from 5.
  EXPECT_EQ(Columns(*Find(doc, "L-EOT")), (std::vector<int>{5, 13, 21, 29, 37, 45, 53, 64, 73, 82}));
  const auto* units = Find(doc, " VDC ");
  ASSERT_NE(units, nullptr);
  EXPECT_TRUE(units->underline);
  // On paper the pedal column sits at 35, and the invalid pedal sample in window 1 prints
  // "Invalid" there.
  EXPECT_EQ(units->items[3].column, 35);
  EXPECT_EQ(units->items[3].text, " (%) ");
  EXPECT_EQ(doc.pages[2][3].items[3].text, "Invalid");
  EXPECT_EQ(doc.pages[2][3].items[3].column, 35);
}

// Each of the three blocks fits on one page. Its title, the line after it and the PARAMETER
// heading are underlined, and the first value line is not.
TEST(FlightPrintedReports, ExceedanceTrendFaultHeadings) {
  RecordingReportSink sink;
  ExceedanceRecord x;
  x.typeCode = 1;
  DescribeExceedanceReport(x, 1, ReportTarget::Printer, sink);
  DescribeTrendReport(TrendRecord{}, 1, ReportTarget::Printer, sink);
  DescribeFaultReport(FaultRecord{}, 1, ReportTarget::Printer, sink);
  ASSERT_EQ(sink.documents.size(), 3u);
  const char* titles[] = {"EXCEEDANCE DATA", "TREND DATA", "FAULT DATA"};
  for (int d = 0; d < 3; ++d) {
    const auto& doc = sink.documents[d];
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& lines = doc.pages[0];
    EXPECT_EQ(lines[0].items[0].text, titles[d]);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].underline) << titles[d] << " line " << i;
    EXPECT_EQ(lines[2].items[0].text, "PARAMETER");
    EXPECT_FALSE(lines[3].underline);
    for (const auto& line : lines) EXPECT_FALSE(HasRule(line));
  }
  const auto* threshold = Find(sink.documents[0], "Time Above");
  ASSERT_NE(threshold, nullptr);
  EXPECT_EQ(Columns(*threshold), (std::vector<int>{10, 25, 36, 50}));
  EXPECT_EQ(sink.documents[2].pages[0].size(), 34u - 3);  // the fault block less its first line and two rules
}

}  // namespace
}  // namespace tavo
