#pragma once
// The data log chart (FrmDataChart) of the data log shown on the data sheets: one plot per
// capture window, stacked on one time axis of seconds from the window's start, each with the
// four-hertz and one-hertz channels picked; one cursor across both plots whose values are
// listed per channel and window; zoom and drag keep the plots in step.

#include <QListWidget>
#include <QTableWidget>

#include <vector>

#include "core/charts/data_log_channels.h"
#include "ui/charts/chart_window.h"

namespace tavo::ui {

class DataLogChart : public ChartWindow {
 public:
  // Charts the current data log (a copy: choosing another log on the sheets leaves it as it is).
  explicit DataLogChart(AppContext& context);
  static DataLogChart* open(AppContext& context, const QWidget* from = nullptr);

  // Shows or hides the channel with `key` (lstChannels does the same).
  void showChannel(std::string_view key, bool shown);
  // Puts the cursor at `seconds` from the windows' starts on both plots.
  void setCursorTime(double seconds);

 private:
  void redraw();
  void fillCursorTable();
  std::vector<const DataLogChannel*> shownChannels() const;

  DataLogRecord record_;
  QListWidget* channels_;
  QTableWidget* values_;
  std::optional<double> cursor_;
};

}  // namespace tavo::ui
