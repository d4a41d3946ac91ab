/*
 * Sets up a QCustomPlot subclass the same way for every chart, plus free helpers that link plots.
 * The constructor limits drag and zoom to the time axis, moves the legend into a row below the
 * axis rect and makes a hidden vertical cursor that a left click places through setCursorAt, which
 * emits cursorMoved. valueAxis hands out value axes by label, reusing yAxis and yAxis2 before
 * adding new ones; clearSeries undoes that, and addSeries draws against any of them. showAllData
 * fits each axis to its series through WithMargin, and KeepTimeAxesInStep links the time ranges
 * and cursors of several plots behind one shared guard flag.
 */
#include "ui/charts/chart_plot.h"

#include <cmath>
#include <memory>
#include <optional>

namespace tavo::ui {

ChartPlot::ChartPlot(const QString& objectName, QWidget* parent) : QCustomPlot(parent) {
  setObjectName(objectName);
  setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  // Zoom and drag move time only: values keep their scale so margins stay readable.
  axisRect()->setRangeDrag(Qt::Horizontal);
  axisRect()->setRangeZoom(Qt::Horizontal);
  setNoAntialiasingOnDrag(true);
  setPlottingHint(QCP::phFastPolylines, true);
  legend->setVisible(true);
  legend->setFont(font());
  // Below the plot, in rows of three entries: inside it the legend would cover data.
  axisRect()->insetLayout()->take(legend);
  // The legend goes into a new last row of the plot layout; the tiny stretch factor on the next
  // line keeps that row at its minimum height and leaves the rest to the axis rect.
  plotLayout()->addElement(plotLayout()->rowCount(), 0, legend);
  plotLayout()->setRowStretchFactor(plotLayout()->rowCount() - 1, 0.001);
  legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
  // Filling columns first with a wrap of three lays the entries out in rows of three.
  legend->setWrap(3);
  legend->setBorderPen(Qt::NoPen);
  setMinimumHeight(200);

  cursor_ = new QCPItemStraightLine(this);
  cursor_->setPen(QPen(Qt::darkGray, 1, Qt::SolidLine));
  // Two points with the same x and different y define an infinite vertical line through that x.
  cursor_->point1->setCoords(0, 0);
  cursor_->point2->setCoords(0, 1);
  cursor_->setVisible(false);
  cursor_->setSelectable(false);

  connect(this, &QCustomPlot::mousePress, this, &ChartPlot::onMousePress);
}

void ChartPlot::useDateAxis() {
  auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
  ticker->setDateTimeFormat("MMM d\nyyyy");
  // UTC keeps the ticks showing stored times without any local offset added.
  ticker->setDateTimeSpec(Qt::UTC);  // log times are the unit's clock, shown as recorded
  xAxis->setTicker(ticker);
  xAxis->setLabel("Date");
}

void ChartPlot::useSecondsAxis(const QString& label) {
  xAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
  xAxis->setLabel(label);
}

void ChartPlot::setTitle(const QString& title) {
  // Row 0 holds a text element only after an earlier setTitle; the first call inserts a new row
  // above everything else, later calls only change its text.
  if (auto* element = qobject_cast<QCPTextElement*>(plotLayout()->element(0, 0))) {
    element->setText(title);
    return;
  }
  plotLayout()->insertRow(0);
  plotLayout()->addElement(0, 0, new QCPTextElement(this, title, QFont(font().family(), font().pointSize(), QFont::Bold)));
}

QCPAxis* ChartPlot::valueAxis(const QString& label) {
  // A label already in use returns its axis, so series of one unit share an axis.
  for (QCPAxis* axis : valueAxes_)
    if (axis->label() == label) return axis;
  QCPAxis* axis = yAxis;
  // Traced by call: the first label takes yAxis, the second makes yAxis2 visible, the third (size
  // 2, even) adds a left axis, the fourth (size 3) a right one.
  if (valueAxes_.size() == 1) {
    axis = yAxis2;
    axis->setVisible(true);
  } else if (valueAxes_.size() > 1) {
    axis = axisRect()->addAxis(valueAxes_.size() % 2 == 0 ? QCPAxis::atLeft : QCPAxis::atRight);
  }
  axis->setLabel(label);
  valueAxes_.push_back(axis);
  return axis;
}

void ChartPlot::clearSeries() {
  clearGraphs();
  for (QCPAxis* axis : valueAxes_)
    if (axis != yAxis && axis != yAxis2) axisRect()->removeAxis(axis);
  valueAxes_.clear();
  yAxis->setLabel(QString());
  yAxis2->setVisible(false);
}

QCPGraph* ChartPlot::addSeries(const QString& name, const QColor& color, const QVector<double>& x,
                               const QVector<double>& y, Style style, QCPAxis* valueAxis) {
  QCPGraph* graph = addGraph(xAxis, valueAxis ? valueAxis : yAxis);
  graph->setName(name);
  graph->setPen(QPen(color, style == Style::Points ? 1 : 1.5));
  graph->setLineStyle(style == Style::Points ? QCPGraph::lsNone : QCPGraph::lsLine);
  // Points get discs of size 7 and LineAndPoints discs of size 4, in the series colour.
  if (style != Style::Line) graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, color, color, style == Style::Points ? 7 : 4));
  // The true flag tells QCustomPlot the keys are already sorted, which is why `x` must be
  // ascending.
  graph->setData(x, y, true);
  // Thousands of points draw fast without antialiasing and look the same at that density.
  if (x.size() > kManyPoints) {
    graph->setPen(QPen(color, 1));
    graph->setAntialiased(false);
    graph->setAntialiasedScatters(false);
  }
  return graph;
}

void ChartPlot::addZeroLine() {
  auto* zero = new QCPItemStraightLine(this);
  zero->setPen(QPen(Qt::black, 1, Qt::DashLine));
  // The points (0,0) and (1,0) define a horizontal line at value zero on the item's default axes.
  zero->point1->setCoords(0, 0);
  zero->point2->setCoords(1, 0);
  zero->setSelectable(false);
  // Makes showAllData take zero into the left axis range so the line stays in view.
  hasZeroLine_ = true;
}

void ChartPlot::showAllData(double minimumTimeSpan) {
  constexpr double kMargin = 0.05;
  std::optional<QCPRange> times;
  for (int k = 0; k < graphCount(); ++k) {
    bool found = false;
    const QCPRange keys = graph(k)->getKeyRange(found);
    // found is false for a series with no data, which then adds nothing to the range.
    if (!found) continue;
    if (!times) times = keys;
    times->expand(keys);
  }
  // The time span is at least 2 even for a smaller minimumTimeSpan: a single point at 100 gives
  // size 0, no margin, then [99, 101].
  if (times) xAxis->setRange(WithMargin(*times, kMargin, std::max(minimumTimeSpan, 2.0)));
  // Every left and right axis is fitted, including the ones valueAxis added, each only to the
  // series drawn against it.
  for (QCPAxis* axis : axisRect()->axes(QCPAxis::atLeft | QCPAxis::atRight)) {
    std::optional<QCPRange> values;
    for (QCPGraph* series : axis->graphs()) {
      bool found = false;
      const QCPRange range = series->getValueRange(found);
      if (!found) continue;
      if (!values) values = range;
      values->expand(range);
    }
    if (axis == yAxis && hasZeroLine_) {
      if (!values) values = QCPRange(0, 0);
      // With the zero line, values 5 to 15 become 0 to 15, and the 5% margin then gives [-0.75,
      // 15.75].
      values->expand(0.0);
    }
    // An axis without data keeps its previous range.
    if (values) axis->setRange(WithMargin(*values, kMargin, 2.0));
  }
}

void ChartPlot::setCursorAt(double x) {
  cursor_->point1->setCoords(x, 0);
  cursor_->point2->setCoords(x, 1);
  cursor_->setVisible(true);
  // A queued replot merges repeated requests into one repaint.
  replot(rpQueuedReplot);
  emit cursorMoved(x);
}

void ChartPlot::onMousePress(QMouseEvent* event) {
  // pixelToCoord turns the click's horizontal pixel into a time on the x axis.
  if (event->button() == Qt::LeftButton) setCursorAt(xAxis->pixelToCoord(event->position().x()));
}

void KeepTimeAxesInStep(const std::vector<ChartPlot*>& plots) {
  // One flag is shared by every handler of every plot, so the setRange and setCursorAt calls made
  // while spreading a change do not spread again.
  auto moving = std::make_shared<bool>(false);
  for (ChartPlot* plot : plots) {
    QObject::connect(plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), plot,
                     [plots, plot, moving](const QCPRange& range) {
                       if (*moving) return;
                       *moving = true;
                       for (ChartPlot* other : plots)
                         if (other != plot) {
                           // Setting another plot's range fires its own rangeChanged handler,
                           // which returns at once because the flag is set.
                           other->xAxis->setRange(range);
                           other->replot(QCustomPlot::rpQueuedReplot);
                         }
                       *moving = false;
                     });
    // One cursor across the plots.
    QObject::connect(plot, &ChartPlot::cursorMoved, plot, [plots, plot, moving](double x) {
      // setCursorAt on the other plots emits their cursorMoved, which the flag stops from echoing
      // back.
      if (*moving) return;
      *moving = true;
      for (ChartPlot* other : plots)
        if (other != plot) other->setCursorAt(x);
      *moving = false;
    });
  }
}

QCPRange WithMargin(const QCPRange& range, double fraction, double minimumSize) {
  // For [10, 30] and fraction 0.05 the room is 1, giving [9, 31]; with size 22 the minimum of 2
  // does not apply.
  const double room = range.size() * fraction;
  QCPRange wide(range.lower - room, range.upper + room);
  // A range [5, 5] has no room to add and is widened around its centre to [4, 6] for a minimum
  // size of 2.
  if (wide.size() < minimumSize) {
    const double centre = wide.center();
    wide = QCPRange(centre - minimumSize / 2, centre + minimumSize / 2);
  }
  return wide;
}

QColor LeftEngineColor() { return QColor(0, 90, 200); }
QColor RightEngineColor() { return QColor(0, 150, 60); }
QColor BelowZeroColor() { return QColor(220, 0, 0); }

QColor SeriesColor(int index) {
  static const QColor kPalette[] = {QColor(0, 90, 200),  QColor(0, 150, 60),  QColor(200, 100, 0),
                                    QColor(140, 0, 160), QColor(0, 150, 160), QColor(160, 120, 0),
                                    QColor(100, 100, 100), QColor(200, 0, 120)};
  // The index wraps over the eight colours, so index 9 gives the second; the first two match the
  // left and right engine colours.
  return kPalette[index % static_cast<int>(std::size(kPalette))];
}

}  // namespace tavo::ui
