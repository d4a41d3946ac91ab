#pragma once
// The three data log sheets: four-hertz data (sheet 1, grids hz4_data), one-hertz data
// part 1 (sheet 2, grids hz1_data) and part 2 (sheet 3, grids hz1_dis), two grids each, one
// per capture window. Their log-number selectors move together: choosing a log on any
// sheet loads it once and every open sheet shows it.

#include <QObject>
#include <QPointer>

#include <array>

#include "core/logs/flight/data_log_record.h"
#include "ui/views/flex_grid.h"
#include "ui/views/log_window.h"

namespace tavo::ui {

class DataSheets;

class DataSheet : public LogWindow {
 public:
  DataSheet(AppContext& context, DataSheets& sheets, int sheet);

  // Fills the window headers and both grids from the current record (empty when the file
  // holds no logs) and puts the selector on the current log.
  void fill();
  FlexGrid* grid(int window) const { return grids_[static_cast<std::size_t>(window)]; }
  QComboBox* selector() const { return selector_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void fillGrid(FlexGrid* grid, const DataWindow* window) const;
  DataSheets& sheets_;
  int sheet_;
  QComboBox* selector_;
  std::array<FlexGrid*, 2> grids_{};
  std::array<TimeLabels*, 2> times_{};
  std::array<QLabel*, 2> dates_{};
};

class DataSheets : public QObject {
 public:
  // Shows sheet 1 for the current data log, reusing the sheets already open.
  static DataSheets* open(AppContext& context);
  // The sheets on screen, or nullptr.
  static DataSheets* current();

  // Sheet 1 .. 3, created and filled when first asked for.
  DataSheet* sheet(int sheet);
  // Shows sheet `to` in the place of `from` and hides `from`; without `from`, over the form in front.
  void showSheet(int to, DataSheet* from);
  // Loads log `number` and shows it on every open sheet.
  void selectLog(int number);
  // A sheet has closed: the others close with it.
  void sheetClosed(int sheet);

 private:
  explicit DataSheets(AppContext& context);

  AppContext& context_;
  std::array<QPointer<DataSheet>, 3> sheets_;
};

}  // namespace tavo::ui
