#pragma once
// Sends a report's lines to a sink with the differences between file and paper that the
// reports share: underscore lines exist only in the text file, bold, underline and pages only
// on paper.

#include <initializer_list>
#include <span>

#include "core/logs/common/report_sink.h"

namespace tavo {

class ReportLines {
 public:
  using Pieces = std::span<const ReportPiece>;

  ReportLines(ReportTarget target, ReportSink& sink) : printer_(target == ReportTarget::Printer), sink_(sink) {}

  bool printer() const { return printer_; }
  ReportSink& sink() { return sink_; }

  // A line ended with CR LF.
  void line(Pieces items, bool bold = false) { send(items, false, bold); }
  void line(std::initializer_list<ReportPiece> items, bool bold = false) { line(Pieces(items), bold); }
  // A line left open: the next line's first item ends it by the wrap rule.
  void open(std::initializer_list<ReportPiece> items, bool bold = false) { send(items, true, bold); }
  // A line ended with CR LF that paper shows underlined, where the file rules it off below.
  void underlined(Pieces items) { send(items, false, false, true); }
  void underlined(std::initializer_list<ReportPiece> items) { underlined(Pieces(items)); }
  // An underscore line under a heading, ended or open: written to the file, left out on paper.
  void underscores(Pieces items, bool open = false) {
    if (!printer_) send(items, open, false);
  }
  void underscores(std::initializer_list<ReportPiece> items, bool open = false) { underscores(Pieces(items), open); }
  // A new page on paper; the file runs on.
  void newPage() {
    if (printer_) sink_.newPage();
  }

 private:
  void send(Pieces items, bool open, bool bold, bool underline = false) {
    sink_.lineOfPieces(items, open, printer_ && bold, printer_ && underline);
  }

  bool printer_;
  ReportSink& sink_;
};

}  // namespace tavo
