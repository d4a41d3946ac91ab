#pragma once
// What every chart window shares: the chart area (a title that names the aircraft, the log
// and its dates, and one or more plots), a line that reads the values under the cursor, and
// "&File" -> "Save as &Picture..." (PNG at the size shown) and "Save as P&DF..." (drawn as
// vectors through the printer's PDF path, so it stays small and sharp however many logs).

#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

#include <filesystem>
#include <vector>

#include "ui/app_context.h"
#include "ui/charts/chart_plot.h"

namespace tavo::ui {

class ChartWindow : public QMainWindow {
 public:
  ChartWindow(AppContext& context, const QString& objectName, const QString& title);

  // The plots shown, top to bottom.
  const std::vector<ChartPlot*>& plots() const { return plots_; }
  // The chart area as a picture of its shown size.
  QImage picture();
  // Write the chart area as a PNG or PDF file; false (and a message) when it cannot be written.
  bool savePicture(const std::filesystem::path& file);
  bool savePdf(const std::filesystem::path& file);

 protected:
  ChartPlot* addPlot(const QString& objectName);
  // The title above the plots, which pictures and PDFs carry too.
  void setChartTitle(const QString& title) { chartTitle_->setText(title); }
  // Redraws every plot now.
  void replotAll();

  AppContext& context_;
  QWidget* chartArea_;       // the title and the plots: what pictures and PDFs show
  QLabel* chartTitle_;       // lblChartTitle
  QVBoxLayout* plotColumn_;
  QVBoxLayout* body_;        // chart area and controls, top to bottom
  QLabel* cursorText_;       // lblCursor: the values under the cursor

 private:
  void saveAs(bool pdf);
  std::vector<ChartPlot*> plots_;
};

// Asks where to save: the context's chooser when set (tests), else a file dialog. Empty when
// the person cancels.
std::filesystem::path ChooseSaveFile(AppContext& context, QWidget* parent, const QString& caption,
                                     const QString& suggestedName, const QString& filter);

}  // namespace tavo::ui
