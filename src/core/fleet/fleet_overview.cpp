/*
 * Builds the fleet overview. BuildFleetOverview asks the source for each aircraft's recent trend
 * logs and facts. BuildFleetRow copies the download facts, counts exceedances of the last 30 days
 * and judges each engine's Ng and EGT margins with JudgeMargin. It turns the judgements into a
 * semicolon-separated flags text. needsAttention reads the same judged states.
 */
#include "core/fleet/fleet_overview.h"

namespace tavo {
namespace {

constexpr const char* kSideLetters[2] = {"L", "R"};
constexpr const char* kMarginNames[2] = {"Ng", "EGT"};

void AddFlag(std::string& flags, const std::string& flag) {
  // The separator goes only between flags, giving e.g. "L Ng below 0; R EGT falling".
  if (!flags.empty()) flags += "; ";
  flags += flag;
}

}  // namespace

bool FleetRow::needsAttention() const {
  for (const auto& engine : engines)
    for (const auto& margin : engine.margins)
      if (margin.belowZero || margin.falling) return true;
  return false;
}

MarginState JudgeMargin(const EngineSeries& engine, Margin which, double fallLimit) {
  MarginState state;
  // An engine with no logs keeps every field empty or false, so it gets no flags, not even "too
  // few logs".
  if (engine.points.empty()) return state;
  state.latest = engine.points.back().margin(which);
  state.belowZero = *state.latest < 0;
  const auto window = FitWindow(engine);
  const auto fit = FitLeastSquares(window, which);
  if (fit) state.slopePer100Hours = fit->slopePer100Hours();
  state.tooFewLogs = window.size() < kFewestLogsToJudge;
  // Falling needs enough logs in the window and a total change below the negative limit; a change
  // of -1.5 against an Ng limit of 1.0 is falling, -0.8 is not.
  state.falling = !state.tooFewLogs && fit && fit->change() < -fallLimit;
  return state;
}

FleetRow BuildFleetRow(const std::string& aircraft, const AircraftLogFacts& facts,
                       std::span<const TrendRecord> trendLogs, const FleetLimits& limits, LogInstant now) {
  FleetRow row;
  row.aircraft = aircraft;
  row.lastDownload = facts.lastDownload;
  row.downloadedBy = facts.downloadedBy;
  row.logCounts = facts.logCounts;
  row.exceedancesInLastDownload = facts.exceedancesInLastDownload;
  const LogInstant since = RecentExceedancesFrom(now);
  for (const LogTimeStamp& stamp : facts.exceedanceTimes)
    if (const auto at = ToLogInstant(stamp); at && *at >= since && *at <= now) ++row.exceedancesInLast30Days;

  const TrendSeries series = BuildTrendSeries(trendLogs);
  for (std::size_t side = 0; side < 2; ++side) {
    const EngineSeries& engine = series.engines[side];
    EngineState& state = row.engines[side];
    state.margins[0] = JudgeMargin(engine, Margin::Ng, limits.ngMarginFall);
    state.margins[1] = JudgeMargin(engine, Margin::Egt, limits.egtMarginFall);
    for (std::size_t m = 0; m < 2; ++m) {
      const std::string name = std::string(kSideLetters[side]) + " " + kMarginNames[m];
      if (state.margins[m].belowZero) AddFlag(row.flags, name + " below 0");
      if (state.margins[m].falling) AddFlag(row.flags, name + " falling");
    }
    // Both margins share the engine's logs: one note for the engine.
    if (state.margins[0].tooFewLogs) AddFlag(row.flags, std::string(kSideLetters[side]) + " too few logs");
  }
  return row;
}

std::vector<FleetRow> BuildFleetOverview(const LogHistorySource& source, const FleetLimits& limits, LogInstant now) {
  std::vector<FleetRow> rows;
  for (const std::string& aircraft : source.aircraft()) {
    const auto logs = source.recentTrendLogs(aircraft);
    // The same 30-day start is given to the source and, through now, to BuildFleetRow.
    rows.push_back(BuildFleetRow(aircraft, source.facts(aircraft, RecentExceedancesFrom(now)), logs, limits, now));
  }
  return rows;
}

}  // namespace tavo
