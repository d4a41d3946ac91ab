#pragma once
// A report is described once as a stream of lines of column-placed items; a sink turns it
// into a text file or a printed document. Reports that differ between file and paper
// (omitted underscore lines, other columns, page breaks) say so through ReportTarget.

#include <span>
#include <string>
#include <string_view>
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

// An item as a report describes it: the text only has to live until the line is sent, so a
// temporary like FormatCount(n) in the line's braces will do.
struct ReportPiece {
  int column = 1;
  std::string_view text;
};

// Where a printed document starts: font size in points and the first print position in twips;
// and the kind of log it reports, as its log files are named ("trend", "cum"), which names the
// PDF file of a print job.
struct ReportStart {
  int fontSize = 10;
  int leftTwips = 30;
  int topTwips = 30;
  std::string_view kind = "report";
};

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void beginDocument(const ReportStart& start) = 0;
  virtual void line(const ReportLine& line) = 0;
  // The same line as pieces; by default gathered into a ReportLine. A sink that uses the text
  // at once can take the pieces as they are.
  virtual void lineOfPieces(std::span<const ReportPiece> items, bool open, bool bold, bool underline) {
    ReportLine gathered;
    gathered.items.reserve(items.size());
    for (const auto& item : items) gathered.items.push_back({item.column, std::string(item.text)});
    gathered.open = open;
    gathered.bold = bold;
    gathered.underline = underline;
    line(gathered);
  }
  virtual void newPage() = 0;
  virtual void endDocument() = 0;
};

}  // namespace tavo
