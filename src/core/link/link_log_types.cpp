#include "core/link/link_log_types.h"

#include <array>

namespace tavo {
namespace {

constexpr std::array<LinkLogType, 6> kTypes{{
    {'0', "Data", 5, 5, &ProgramState::DataDownloadPath, "Husk/Data/data.dn", "data.bak",
     "data_gauge", true},
    {'1', "Exceedance", 100, 100, &ProgramState::ExceedanceDownloadPath, "HUSK/XCD/xcd.dn",
     "xcd.bak", "xcd_gauge", true},
    {'2', "Fault", 100, 100, &ProgramState::FaultDownloadPath, "HUSK/FAULT/fault.dn",
     "fault.bak", "fault_gauge", true},
    {'3', "Trend", 100, 100, &ProgramState::TrendDownloadPath, "HUSK/TREND/trend.dn",
     "trend.bak", "trend_gauge", true},
    {'4', "Cumulative", 1, 0, &ProgramState::CumulativeDownloadPath, "HUSK/CUM/cum.dn",
     "cum.bak", "cum_gauge", false},
    {'5', "Setup", 1, 0, &ProgramState::SetupDownloadPath, "HUSK/SETUP/setup.dn", "setup.bak",
     "setup_gauge", false},
}};

}  // namespace

std::span<const LinkLogType> LinkLogTypes() { return kTypes; }

const LinkLogType* FindLinkLogType(int code) {
  for (const auto& type : kTypes)
    if (type.code == code) return &type;
  return nullptr;
}

}  // namespace tavo
