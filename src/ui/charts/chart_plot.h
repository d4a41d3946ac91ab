#pragma once
// One plot of a chart, on QCustomPlot, set up the same way for every chart: a time axis
// (dates or seconds) that the mouse wheel zooms and the mouse drags, value axes that follow
// the data with a margin (one per unit when the series differ in unit), a vertical cursor
// that a click puts down, a zero line, and a legend below the plot, where it covers no data.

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

  // The value axis labelled `label`, made when there is none: the first is the left axis, the
  // second the right one, further ones are added beside them. Series of different units
  // each get their own, so a large unit does not flatten a small one.
  QCPAxis* valueAxis(const QString& label);
  // Takes away every series and the value axes valueAxis made.
  void clearSeries();

  enum class Style { Line, LineAndPoints, Points };
  // From this many points on, a series is drawn without antialiasing.
  static constexpr qsizetype kManyPoints = 1000;
  // A series drawn in `color` against `valueAxis` (the left axis when null); `x` sorted
  // ascending. NaN values leave a gap.
  QCPGraph* addSeries(const QString& name, const QColor& color, const QVector<double>& x,
                      const QVector<double>& y, Style style, QCPAxis* valueAxis = nullptr);
  // A dashed horizontal line at zero, kept out of the legend.
  void addZeroLine();
  // Fits the axes to the data of every series with a margin, so that no point lies on an
  // axis: the time axis at least `minimumTimeSpan` wide, each value axis to its own series
  // (the left one with the zero line's zero).
  void showAllData(double minimumTimeSpan = 0);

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
  std::vector<QCPAxis*> valueAxes_;  // made by valueAxis, in order
};

// Keeps the time axes of `plots` in step: a zoom or drag in one moves all.
void KeepTimeAxesInStep(const std::vector<ChartPlot*>& plots);

// `range` widened by `fraction` of its size on each side, and to at least `minimumSize`
// around its centre: the room kept between the data and the axes.
QCPRange WithMargin(const QCPRange& range, double fraction, double minimumSize);

// Colours of the chart series: the left engine, the right engine, marks below zero, and a
// palette for many channels.
QColor LeftEngineColor();
QColor RightEngineColor();
QColor BelowZeroColor();
QColor SeriesColor(int index);

}  // namespace tavo::ui
