#pragma once
// Renders a report as text-file lines (page breaks and styles have no place in a text file).

#include <filesystem>
#include <string>

#include "core/files/output_file.h"

#include "core/logs/common/report_sink.h"
#include "core/logs/common/text_line_writer.h"

namespace tavo {

class TextReportSink : public ReportSink {
 public:
  void beginDocument(const ReportStart&) override {}
  void line(const ReportLine& line) override;
  void lineOfPieces(std::span<const ReportPiece> items, bool open, bool bold, bool underline) override;
  void newPage() override {}
  void endDocument() override {}

  const std::string& text() const { return writer_.text(); }
  void discardText() { writer_.discardText(); }

 private:
  TextLineWriter writer_;
};

// Starts a text file afresh: the old file is removed and a new one created, as a report that
// starts a new file does (a new file, not a truncated one, also spares the file system from
// flushing the old blocks before the new text can go). A symbolic link at the name is
// refused, never followed or replaced.
FileWriteResult OpenNewTextFile(const std::filesystem::path& path, OutputFile& file);

// Text files of the reports: "start new" starts the file afresh, otherwise text is appended.
// Every write is checked; the result names the file and the reason of a failure.
FileWriteResult WriteReportText(const std::filesystem::path& path, const std::string& text, bool startNew);

}  // namespace tavo
