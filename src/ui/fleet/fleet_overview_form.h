#pragma once
// The fleet overview (FrmFleet): one row per aircraft of the database with its last
// download, logs per type, exceedances, each engine's latest margins and trend slopes, and
// the flags that call for attention. Columns sort by a click on their heading; a double
// click (or "&Trend Chart...") opens the aircraft's trend chart; "&Export CSV..." writes the
// table as a CSV file. With a fleet server set, the rows are every aircraft of the server
// with the laptop of its last download ("Downloaded by"), a line says when the server could
// not be reached and the laptop's own history is shown, and "&Pull from Server" copies the
// chosen aircraft's logs into this laptop's history.

#include <QLabel>
#include <QMainWindow>
#include <QTableWidget>

#include <filesystem>
#include <vector>

#include "core/fleet/fleet_overview.h"
#include "ui/app_context.h"

namespace tavo::ui {

class FleetOverviewForm : public QMainWindow {
 public:
  explicit FleetOverviewForm(AppContext& context);
  static FleetOverviewForm* open(AppContext& context, const QWidget* from = nullptr);

  const std::vector<FleetRow>& rows() const { return rows_; }
  // Writes the rows as CSV; false (and a message) when the file cannot be written.
  bool exportCsv(const std::filesystem::path& file);
  // Opens the trend chart of the aircraft in table row `row` (as shown, after sorting).
  void openTrendChart(int row);
  // Copies the logs of the aircraft in table row `row` from the fleet server into this
  // laptop's history, and says how many came.
  void pullAircraft(int row);

 private:
  void fill();
  const FleetRow* rowShown(int row) const;
  AppContext& context_;
  std::vector<FleetRow> rows_;
  QTableWidget* table_;
  QLabel* serverNotice_;
};

}  // namespace tavo::ui
