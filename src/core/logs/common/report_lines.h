#pragma once
// Sends a report's lines to a sink with the differences between file and paper that the
// reports share: underscore lines exist only in the text file, bold, underline and pages only
// on paper.

#include <utility>
#include <vector>

#include "core/logs/common/report_sink.h"

namespace tavo {

class ReportLines {
 public:
  ReportLines(ReportTarget target, ReportSink& sink) : printer_(target == ReportTarget::Printer), sink_(sink) {}

  bool printer() const { return printer_; }
  ReportSink& sink() { return sink_; }

  // A line ended with CR LF.
  void line(std::vector<ReportItem> items, bool bold = false) { send(std::move(items), false, bold); }
  // A line left open: the next line's first item ends it by the wrap rule.
  void open(std::vector<ReportItem> items, bool bold = false) { send(std::move(items), true, bold); }
  // A line ended with CR LF that paper shows underlined, where the file rules it off below.
  void underlined(std::vector<ReportItem> items) { send(std::move(items), false, false, true); }
  // An underscore line under a heading, ended or open: written to the file, left out on paper.
  void underscores(std::vector<ReportItem> items, bool open = false) {
    if (!printer_) send(std::move(items), open, false);
  }
  // A new page on paper; the file runs on.
  void newPage() {
    if (printer_) sink_.newPage();
  }

 private:
  void send(std::vector<ReportItem> items, bool open, bool bold, bool underline = false) {
    ReportLine line;
    line.items = std::move(items);
    line.open = open;
    line.bold = printer_ && bold;
    line.underline = printer_ && underline;
    sink_.line(line);
  }

  bool printer_;
  ReportSink& sink_;
};

}  // namespace tavo
