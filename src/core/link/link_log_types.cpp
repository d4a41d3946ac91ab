/*
 * Holds the fixed table of the six log types the link moves and finds a type by its code.
 */
#include "core/link/link_log_types.h"

#include <array>

#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_record.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/setup/setup_record.h"

namespace tavo {
namespace {

// Table order is the download order. Cumulative and setup keep one log in the unit, are not
// counted and have a wrapped gauge total of 0; data keeps 5 logs, the other flight types 100.
constexpr std::array<LinkLogType, 6> kTypes{{
    {'0', "Data", 5, 5, &ProgramState::DataDownloadPath, "Husk/Data/data.dn", "data.bak",
     "data_gauge", true, DataLogRecord::kSize},
    {'1', "Exceedance", 100, 100, &ProgramState::ExceedanceDownloadPath, "HUSK/XCD/xcd.dn",
     "xcd.bak", "xcd_gauge", true, ExceedanceRecord::kSize},
    {'2', "Fault", 100, 100, &ProgramState::FaultDownloadPath, "HUSK/FAULT/fault.dn",
     "fault.bak", "fault_gauge", true, FaultRecord::kSize},
    {'3', "Trend", 100, 100, &ProgramState::TrendDownloadPath, "HUSK/TREND/trend.dn",
     "trend.bak", "trend_gauge", true, TrendRecord::kSize},
    {'4', "Cumulative", 1, 0, &ProgramState::CumulativeDownloadPath, "HUSK/CUM/cum.dn",
     "cum.bak", "cum_gauge", false, CumulativeRecord::kSize},
    {'5', "Setup", 1, 0, &ProgramState::SetupDownloadPath, "HUSK/SETUP/setup.dn", "setup.bak",
     "setup_gauge", false, SetupRecord::kSize},
}};

}  // namespace

std::span<const LinkLogType> LinkLogTypes() { return kTypes; }

// A linear search over the six entries: the counts code '7', or any code outside '0'..'5', gives
// nullptr, which openDownloadTarget takes as a type with no raw file.
const LinkLogType* FindLinkLogType(int code) {
  for (const auto& type : kTypes)
    if (type.code == code) return &type;
  return nullptr;
}

}  // namespace tavo
