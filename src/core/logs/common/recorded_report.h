#pragma once
// A sink that keeps what it was sent, page by page: the printed variant of a report as
// a stream that tests and previews can read.

#include <vector>

#include "core/logs/common/report_sink.h"

namespace tavo {

struct RecordedDocument {
  ReportStart start;
  std::vector<std::vector<ReportLine>> pages{1};
  bool ended = false;
};

class RecordingReportSink : public ReportSink {
 public:
  void beginDocument(const ReportStart& start) override {
    documents.push_back({});
    documents.back().start = start;
  }
  void line(const ReportLine& line) override { current().pages.back().push_back(line); }
  void newPage() override { current().pages.emplace_back(); }
  void endDocument() override { current().ended = true; }

  std::vector<RecordedDocument> documents;

 private:
  RecordedDocument& current() {
    if (documents.empty()) documents.push_back({});
    return documents.back();
  }
};

}  // namespace tavo
