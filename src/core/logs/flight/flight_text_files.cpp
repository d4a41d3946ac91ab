/*
 * Writes one flight log as a text block: each public writer hands its record, and for three types
 * the current log number, to the shared report description aimed at a TextReportSink. WriteText
 * then passes the collected text to WriteLogTextFile with the type's own single-log file name. The
 * whole block is formatted before WriteLogTextFile is called.
 */
#include "core/logs/flight/flight_text_files.h"

#include "core/logs/common/log_text_file.h"
#include "core/logs/common/text_report_sink.h"
#include "core/logs/flight/flight_reports.h"

namespace tavo {
namespace {

// Describe is any callable taking a ReportSink&; the busy scope covers both the formatting and the
// write.
template <class Describe>
LoadResult WriteText(const ProgramState& state, Dialogs& dialogs, std::string_view singleLogFile, bool newFile,
                     bool singleLog, Describe describe) {
  BusyScope busy(dialogs);
  TextReportSink sink;
  describe(sink);
  // The flags go in the order singleLog, newFile, the reverse of this function's own parameters.
  return WriteLogTextFile(state, singleLogFile, singleLog, newFile, sink.text());
}

}  // namespace

LoadResult WriteDataLogText(const ProgramState& state, Dialogs& dialogs, const DataLogRecord& record,
                            bool newFile, bool singleLog) {
  return WriteText(state, dialogs, kDataLogTextFile, newFile, singleLog, [&](ReportSink& sink) {
    // The data log report takes no log number; the other three writers pass the current one from
    // state.
    DescribeDataLogReport(record, ReportTarget::TextFile, sink);
  });
}

LoadResult WriteExceedanceText(const ProgramState& state, Dialogs& dialogs, const ExceedanceRecord& record,
                               bool newFile, bool singleLog) {
  return WriteText(state, dialogs, kExceedanceTextFile, newFile, singleLog, [&](ReportSink& sink) {
    DescribeExceedanceReport(record, state.ExceedanceLogNumber, ReportTarget::TextFile, sink);
  });
}

LoadResult WriteTrendText(const ProgramState& state, Dialogs& dialogs, const TrendRecord& record, bool newFile,
                          bool singleLog) {
  return WriteText(state, dialogs, kTrendTextFile, newFile, singleLog, [&](ReportSink& sink) {
    DescribeTrendReport(record, state.TrendLogNumber, ReportTarget::TextFile, sink);
  });
}

LoadResult WriteFaultText(const ProgramState& state, Dialogs& dialogs, const FaultRecord& record, bool newFile,
                          bool singleLog) {
  return WriteText(state, dialogs, kFaultTextFile, newFile, singleLog, [&](ReportSink& sink) {
    DescribeFaultReport(record, state.FaultLogNumber, ReportTarget::TextFile, sink);
  });
}

}  // namespace tavo
