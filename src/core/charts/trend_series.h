#pragma once
// The numbers behind the trend chart: the Ng and EGT performance margins of each engine
// against date, each engine's least-squares line over its last logs, and the log nearest to
// a point of the time axis.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/charts/log_instant.h"
#include "core/logs/flight/trend_record.h"

namespace tavo {

enum class EngineSide { Left = 0, Right = 1 };
enum class Margin { Ng = 0, Egt = 1 };

// The logs a trend line is fitted over, and the fewest that let a fall of the margin be judged.
inline constexpr std::size_t kTrendWindowLogs = 25;
inline constexpr std::size_t kFewestLogsToJudge = 5;

struct TrendPoint {
  double time = 0;        // axis seconds (ToAxisSeconds)
  double tsoHours = 0;    // engine time since overhaul
  double ngMargin = 0;
  double egtMargin = 0;
  std::size_t log = 0;    // index into the logs the series were built from

  double margin(Margin which) const { return which == Margin::Ng ? ngMargin : egtMargin; }
};

// A least-squares line of a margin against engine hours.
struct TrendFit {
  double slopePerHour = 0;
  double intercept = 0;       // margin at 0 hours
  std::size_t logs = 0;       // logs fitted
  double firstHours = 0;      // engine hours of the first and the last log fitted
  double lastHours = 0;

  double slopePer100Hours() const { return slopePerHour * 100.0; }
  double at(double hours) const { return intercept + slopePerHour * hours; }
  // How much the fitted margin changed from the first log fitted to the last.
  double change() const { return slopePerHour * (lastHours - firstHours); }
};

struct EngineSeries {
  std::vector<TrendPoint> points;  // oldest first
  std::string serial;              // of the latest log, blanks trimmed
  std::size_t currentEngineFrom = 0;  // first point of the run of logs with that serial
};

struct TrendSeries {
  std::array<EngineSeries, 2> engines;  // by EngineSide
  std::size_t undated = 0;              // logs left out: their date is not a real date

  const EngineSeries& engine(EngineSide side) const { return engines[static_cast<std::size_t>(side)]; }
};

// Sorts the logs into one series per engine (engine side 0 left, anything else right),
// oldest first; logs of the same time keep their order.
TrendSeries BuildTrendSeries(std::span<const TrendRecord> logs);

// Least-squares slope of a margin against engine hours over the engine's last
// kTrendWindowLogs logs. Only the logs of the engine now fitted count (an engine change
// restarts its hours). Nothing with fewer than two logs or when their hours do not differ.
std::optional<TrendFit> FitMargin(const EngineSeries& engine, Margin which);

// The fit of `points` as given.
std::optional<TrendFit> FitLeastSquares(std::span<const TrendPoint> points, Margin which);

// The last kTrendWindowLogs points of the engine now fitted (see FitMargin).
std::span<const TrendPoint> FitWindow(const EngineSeries& engine);

// Index of the point nearest to `time` in points sorted by time (the earlier one on a tie);
// nothing when there are none.
std::optional<std::size_t> NearestPoint(std::span<const TrendPoint> points, double time);

}  // namespace tavo
