/*
 * Renders the cumulative report into an in-memory text sink, then hands the whole text to the
 * shared log text-file writer.
 */
#include "core/logs/cumulative/cumulative_text.h"

#include "core/logs/common/log_text_file.h"
#include "core/logs/common/text_report_sink.h"
#include "core/logs/cumulative/cumulative_report.h"

namespace tavo {

LoadResult WriteCumulativeText(const ProgramState& state, const CumulativeRecord& record, bool startNew,
                               bool useStandardPath) {
  TextReportSink sink;
  DescribeCumulativeReport(record, ReportTarget::TextFile, sink);
  // The full report is built before any file is touched.
  return WriteLogTextFile(state, "HUSK\\CUM\\cum.txt", useStandardPath, startNew, sink.text());
}

}  // namespace tavo
