#pragma once
// The cumulative report, described once for the text file cum.txt and for the printer.

#include "core/logs/common/report_sink.h"
#include "core/logs/cumulative/cumulative_record.h"

namespace tavo {

// Sends the report of `record` to `sink` as one document. On paper the title, heading and
// engine serial lines are bold, the underscore lines are left out and the part tables use
// columns 30, 55 and 75.
void DescribeCumulativeReport(const CumulativeRecord& record, ReportTarget target, ReportSink& sink);

}  // namespace tavo
