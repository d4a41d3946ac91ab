#pragma once
// One plot of a chart, on QCustomPlot, set up the same way for every chart: a time axis
// (dates or seconds) that the mouse wheel zooms and the mouse drags, value axes that follow
// the data, a vertical cursor that a click puts down, a zero line, and a legend.

#include <qcustomplot.h>

#include <vector>

namespace tavo::ui {

class ChartPlot : public QCustomPlot {
  Q_OBJECT

 public:
  explicit ChartPlot(const QString& objectName, QWidget* parent = nullptr);

  // The time axis shows dates and times (UTC seconds since 1970) or seconds from a start.
  void useDateAxis();
  void useSecondsAxis(const QString& label);
  void setValueLabel(const QString& label) { yAxis->setLabel(label); }
  void setTitle(const QString& title);

  enum class Style { Line, LineAndPoints, Points };
  // From this many points on, a series is drawn without antialiasing.
  static constexpr qsizetype kManyPoints = 1000;
  // A series drawn in `color`; `x` sorted ascending. NaN values leave a gap.
  QCPGraph* addSeries(const QString& name, const QColor& color, const QVector<double>& x,
                      const QVector<double>& y, Style style);
  // A dashed horizontal line at zero, kept out of the legend.
  void addZeroLine();
  // Fits both axes to the data of every series, the zero line's zero included.
  void showAllData();

  // Puts the cursor at `x` (shows it) and tells cursorMoved.
  void setCursorAt(double x);
  bool hasCursor() const { return cursor_->visible(); }
  double cursorX() const { return cursor_->point1->coords().x(); }

 signals:
  void cursorMoved(double x);

 private:
  void onMousePress(QMouseEvent* event);
  QCPItemStraightLine* cursor_;
  bool hasZeroLine_ = false;
};

// Keeps the time axes of `plots` in step: a zoom or drag in one moves all.
void KeepTimeAxesInStep(const std::vector<ChartPlot*>& plots);

// Colours of the chart series: the left engine, the right engine, marks below zero, and a
// palette for many channels.
QColor LeftEngineColor();
QColor RightEngineColor();
QColor BelowZeroColor();
QColor SeriesColor(int index);

}  // namespace tavo::ui
