#pragma once
// The setup report, described once for the text file setup.txt and for the printer.

#include "core/logs/common/report_sink.h"
#include "core/logs/setup/setup_record.h"

namespace tavo {

// Sends the report of `record` to `sink` as one document. On paper the heading lines are
// bold, the underscore lines are left out, and the right engine starts page 2 under the
// repeated "PARAMETER" heading.
void DescribeSetupReport(const SetupRecord& record, ReportTarget target, ReportSink& sink);

}  // namespace tavo
