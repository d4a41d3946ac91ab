#pragma once
// A report is described once as a stream of lines of column-placed items; a sink turns it
// into a text file or a printed document. Reports that differ between file and paper
// (omitted underscore lines, other columns, page breaks) say so through ReportTarget.

#include <string>
#include <vector>

namespace tavo {

enum class ReportTarget { TextFile, Printer };

struct ReportItem {
  int column = 1;  // 1-based character column
  std::string text;
};

struct ReportLine {
  std::vector<ReportItem> items;
  bool open = false;  // not ended: the next line's first item ends it by the wrap rule
  bool bold = false;
  bool underline = false;
};

// Where a printed document starts: font size in points and the first print position in twips.
struct ReportStart {
  int fontSize = 10;
  int leftTwips = 30;
  int topTwips = 30;
};

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void beginDocument(const ReportStart& start) = 0;
  virtual void line(const ReportLine& line) = 0;
  virtual void newPage() = 0;
  virtual void endDocument() = 0;
};

}  // namespace tavo
