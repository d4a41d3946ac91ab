/*
 * Turns trend logs into per-engine chart points and fits straight lines to the engine margins.
 * BuildTrendSeries counts and skips undated logs, splits the rest by engine side, sorts each side
 * by time, and marks where the current engine begins, meaning the run of newest points sharing the
 * newest serial. FitWindow then limits a fit to that engine's newest kTrendWindowLogs points, and
 * FitLeastSquares regresses a margin against engine hours. NearestPoint finds the point closest to
 * a time and needs its points sorted by time.
 */
#include "core/charts/trend_series.h"

#include <algorithm>

#include "core/text/ascii_text.h"

namespace tavo {

TrendSeries BuildTrendSeries(std::span<const TrendRecord> logs) {
  TrendSeries series;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const TrendRecord& log = logs[i];
    const auto instant = ToLogInstant(log.time);
    if (!instant) {
      ++series.undated;
      continue;
    }
    // Side 0 goes to engines[0] and any other value to engines[1]. The index i is kept so a point
    // can find its log again.
    auto& engine = series.engines[log.engineSide == 0 ? 0 : 1];
    // Engine TSO is held in hundredths of an hour: 12345 gives 123.45 h.
    engine.points.push_back({ToAxisSeconds(*instant), log.engineTso / 100.0, log.ngMargin, log.egtMargin, i});
  }
  for (auto& engine : series.engines) {
    auto& points = engine.points;
    // stable_sort keeps logs with equal times in their input order.
    std::stable_sort(points.begin(), points.end(),
                     [](const TrendPoint& a, const TrendPoint& b) { return a.time < b.time; });
    if (points.empty()) continue;
    const std::string& latest = logs[points.back().log].engineSerial;
    engine.serial = std::string(TextOfField(latest));
    std::size_t from = points.size() - 1;
    while (from > 0 && logs[points[from - 1].log].engineSerial == latest) --from;
    engine.currentEngineFrom = from;
  }
  return series;
}

std::span<const TrendPoint> FitWindow(const EngineSeries& engine) {
  const std::size_t size = engine.points.size();
  // The window starts at max(currentEngineFrom, size - kTrendWindowLogs), so it never reaches past
  // an engine change and never holds more than kTrendWindowLogs points.
  const std::size_t from = std::max(engine.currentEngineFrom, size > kTrendWindowLogs ? size - kTrendWindowLogs : 0);
  return std::span(engine.points).subspan(std::min(from, size));
}

std::optional<TrendFit> FitLeastSquares(std::span<const TrendPoint> points, Margin which) {
  if (points.size() < 2) return std::nullopt;
  const double n = static_cast<double>(points.size());
  double meanX = 0, meanY = 0;
  for (const auto& p : points) {
    meanX += p.tsoHours;
    meanY += p.margin(which);
  }
  meanX /= n;
  meanY /= n;
  double sxx = 0, sxy = 0;
  for (const auto& p : points) {
    const double dx = p.tsoHours - meanX;
    sxx += dx * dx;
    sxy += dx * (p.margin(which) - meanY);
  }
  // Points all at the same hours give an sxx of 0, and then no line is fitted.
  if (sxx <= 0) return std::nullopt;
  TrendFit fit;
  fit.slopePerHour = sxy / sxx;
  fit.intercept = meanY - fit.slopePerHour * meanX;
  fit.logs = points.size();
  fit.firstHours = points.front().tsoHours;
  fit.lastHours = points.back().tsoHours;
  return fit;
}

std::optional<TrendFit> FitMargin(const EngineSeries& engine, Margin which) {
  return FitLeastSquares(FitWindow(engine), which);
}

// A tie goes to the earlier point: for times 10 and 20, a query of 15 returns the index of 10.
std::optional<std::size_t> NearestPoint(std::span<const TrendPoint> points, double time) {
  if (points.empty()) return std::nullopt;
  const auto after = std::lower_bound(points.begin(), points.end(), time,
                                      [](const TrendPoint& p, double t) { return p.time < t; });
  if (after == points.begin()) return 0;
  if (after == points.end()) return points.size() - 1;
  const auto before = after - 1;
  const auto index = static_cast<std::size_t>(before - points.begin());
  return time - before->time <= after->time - time ? index : index + 1;
}

}  // namespace tavo
