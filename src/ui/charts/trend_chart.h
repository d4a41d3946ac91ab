#pragma once
// The trend chart of an aircraft (FrmTrendChart): Ng and EGT performance margins against
// date, one series per engine, from every trend log in the history; a zero line, points
// below zero marked, each engine's least-squares line over its last logs with its slope per
// 100 engine hours in the legend, a cursor that reads the nearest log, and a date range.

#include <QDateEdit>

#include <string>
#include <vector>

#include "core/charts/trend_series.h"
#include "ui/charts/chart_window.h"

namespace tavo::ui {

class TrendChart : public ChartWindow {
 public:
  TrendChart(AppContext& context, std::string aircraft);
  // Opens the chart of `aircraft` over `from` (null: the form in front).
  static TrendChart* open(AppContext& context, const std::string& aircraft, const QWidget* from = nullptr);

  // Shows the logs of `from` to `to` (whole days); all logs again with showAllDates.
  void setDateRange(const QDate& from, const QDate& to);
  void showAllDates();
  // The log nearest to `time` (axis seconds) of either engine, as an index into the logs read.
  std::optional<std::size_t> nearestLog(double time) const;

 private:
  void drawMargin(ChartPlot* plot, Margin which);
  void showCursor(double time);
  // The chart's title: the aircraft, its trend logs and the days of the logs shown.
  void showTitle();
  // The times of the first and the last log within `shown`; nothing when none is.
  std::optional<QCPRange> shownLogTimes(const QCPRange& shown) const;

  std::string aircraft_;
  std::vector<TrendRecord> logs_;
  TrendSeries series_;
  QDateEdit* from_;
  QDateEdit* to_;
};

}  // namespace tavo::ui
