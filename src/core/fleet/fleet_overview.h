#pragma once
// One row per aircraft of the database: the last download, the logs held per type, the
// exceedances of the last download and of the last 30 days, each engine's latest Ng and EGT
// margins with their trend slopes, and the flags that tell which aircraft need attention.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/charts/log_history_source.h"
#include "core/charts/trend_series.h"

namespace tavo {

// How far a margin may fall over the fitted logs before the aircraft is flagged (settings).
struct FleetLimits {
  double ngMarginFall = 1.0;    // % Ng
  double egtMarginFall = 10.0;  // deg C
};

inline constexpr int kRecentExceedanceDays = 30;
// Where the last kRecentExceedanceDays days before `now` begin.
inline LogInstant RecentExceedancesFrom(LogInstant now) { return now - std::chrono::days{kRecentExceedanceDays}; }

struct MarginState {
  std::optional<double> latest;          // margin of the engine's latest log
  std::optional<double> slopePer100Hours;
  bool belowZero = false;                // the latest margin is below zero
  bool falling = false;                  // fell more than the limit over the fitted logs
  bool tooFewLogs = false;               // fewer than kFewestLogsToJudge logs of the engine
};

struct EngineState {
  std::array<MarginState, 2> margins;  // by Margin
  const MarginState& margin(Margin which) const { return margins[static_cast<std::size_t>(which)]; }
};

struct FleetRow {
  std::string aircraft;
  std::optional<LogInstant> lastDownload;
  std::string downloadedBy;  // the laptop of the last download, when a fleet server tells
  std::array<int, kHistoryLogTypes> logCounts{};
  int exceedancesInLastDownload = 0;
  int exceedancesInLast30Days = 0;
  std::array<EngineState, 2> engines;  // by EngineSide
  std::string flags;                   // e.g. "L Ng below 0; R EGT falling"; empty when none

  const EngineState& engine(EngineSide side) const { return engines[static_cast<std::size_t>(side)]; }
  bool needsAttention() const;
};

// The state of one margin of one engine, judged against `fallLimit`.
MarginState JudgeMargin(const EngineSeries& engine, Margin which, double fallLimit);

// The row of one aircraft; `now` decides what the last 30 days are.
FleetRow BuildFleetRow(const std::string& aircraft, const AircraftLogFacts& facts,
                       std::span<const TrendRecord> trendLogs, const FleetLimits& limits, LogInstant now);

// Every aircraft of the source, in its order.
std::vector<FleetRow> BuildFleetOverview(const LogHistorySource& source, const FleetLimits& limits, LogInstant now);

}  // namespace tavo
