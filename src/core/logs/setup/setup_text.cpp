/*
 * Builds the whole setup report in memory through a text sink, then passes the finished text to
 * the shared log text file writer.
 */
#include "core/logs/setup/setup_text.h"

#include "core/logs/common/log_text_file.h"
#include "core/logs/common/text_report_sink.h"
#include "core/logs/setup/setup_report.h"

namespace tavo {

LoadResult WriteSetupText(const ProgramState& state, const SetupRecord& record, bool startNew,
                          bool useStandardPath) {
  TextReportSink sink;
  // The report is complete before any file is touched, so the file is written in one call.
  DescribeSetupReport(record, ReportTarget::TextFile, sink);
  return WriteLogTextFile(state, "HUSK\\SETUP\\setup.txt", useStandardPath, startNew, sink.text());
}

}  // namespace tavo
