#pragma once
// The text file block and the printed report of one flight log, described once for both
// targets. Each call is one document: begin (font 10 at 30 x 30 twips), lines, end. The
// text file sink ignores begin and end, so several logs can follow each other in one file.

#include "core/logs/common/report_sink.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/trend_record.h"

namespace tavo {

void DescribeDataLogReport(const DataLogRecord& record, ReportTarget target, ReportSink& sink);
void DescribeExceedanceReport(const ExceedanceRecord& record, int logNumber, ReportTarget target, ReportSink& sink);
void DescribeTrendReport(const TrendRecord& record, int logNumber, ReportTarget target, ReportSink& sink);
void DescribeFaultReport(const FaultRecord& record, int logNumber, ReportTarget target, ReportSink& sink);

}  // namespace tavo
