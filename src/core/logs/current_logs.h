#pragma once
// The one current record of each log type, for the whole run: a loader replaces it, and
// that type's views, text file, printout, edit forms and upload writer all work on it.

#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/setup/setup_record.h"

namespace tavo {

struct CurrentLogs {
  DataLogRecord data;
  ExceedanceRecord exceedance;
  FaultRecord fault;
  TrendRecord trend;
  CumulativeRecord cumulative;
  SetupRecord setup;
};

}  // namespace tavo
