#include "ui/charts/chart_plot.h"

#include <cmath>
#include <memory>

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
  legend->setBrush(QColor(255, 255, 255, 190));  // the data stays visible under it
  axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
  setMinimumHeight(160);

  cursor_ = new QCPItemStraightLine(this);
  cursor_->setPen(QPen(Qt::darkGray, 1, Qt::SolidLine));
  cursor_->point1->setCoords(0, 0);
  cursor_->point2->setCoords(0, 1);
  cursor_->setVisible(false);
  cursor_->setSelectable(false);

  connect(this, &QCustomPlot::mousePress, this, &ChartPlot::onMousePress);
}

void ChartPlot::useDateAxis() {
  auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
  ticker->setDateTimeFormat("MMM d\nyyyy");
  ticker->setDateTimeSpec(Qt::UTC);  // log times are the unit's clock, shown as recorded
  xAxis->setTicker(ticker);
  xAxis->setLabel("Date");
}

void ChartPlot::useSecondsAxis(const QString& label) {
  xAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
  xAxis->setLabel(label);
}

void ChartPlot::setTitle(const QString& title) {
  if (plotLayout()->rowCount() == 1) {
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, new QCPTextElement(this, title, QFont(font().family(), font().pointSize(), QFont::Bold)));
  } else if (auto* element = qobject_cast<QCPTextElement*>(plotLayout()->element(0, 0))) {
    element->setText(title);
  }
}

QCPGraph* ChartPlot::addSeries(const QString& name, const QColor& color, const QVector<double>& x,
                               const QVector<double>& y, Style style) {
  QCPGraph* graph = addGraph();
  graph->setName(name);
  graph->setPen(QPen(color, style == Style::Points ? 1 : 1.5));
  graph->setLineStyle(style == Style::Points ? QCPGraph::lsNone : QCPGraph::lsLine);
  if (style != Style::Line) graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, color, color, style == Style::Points ? 7 : 4));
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
  zero->point1->setCoords(0, 0);
  zero->point2->setCoords(1, 0);
  zero->setSelectable(false);
  hasZeroLine_ = true;
}

void ChartPlot::showAllData() {
  rescaleAxes();
  QCPRange values = yAxis->range();
  if (hasZeroLine_) values.expand(0.0);
  const double room = values.size() > 0 ? values.size() * 0.05 : 1.0;
  yAxis->setRange(values.lower - room, values.upper + room);
  const QCPRange times = xAxis->range();
  if (times.size() <= 0) xAxis->setRange(times.lower - 1, times.upper + 1);
}

void ChartPlot::setCursorAt(double x) {
  cursor_->point1->setCoords(x, 0);
  cursor_->point2->setCoords(x, 1);
  cursor_->setVisible(true);
  replot(rpQueuedReplot);
  emit cursorMoved(x);
}

void ChartPlot::onMousePress(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) setCursorAt(xAxis->pixelToCoord(event->position().x()));
}

void KeepTimeAxesInStep(const std::vector<ChartPlot*>& plots) {
  auto moving = std::make_shared<bool>(false);
  for (ChartPlot* plot : plots) {
    QObject::connect(plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), plot,
                     [plots, plot, moving](const QCPRange& range) {
                       if (*moving) return;
                       *moving = true;
                       for (ChartPlot* other : plots)
                         if (other != plot) {
                           other->xAxis->setRange(range);
                           other->replot(QCustomPlot::rpQueuedReplot);
                         }
                       *moving = false;
                     });
    // One cursor across the plots.
    QObject::connect(plot, &ChartPlot::cursorMoved, plot, [plots, plot, moving](double x) {
      if (*moving) return;
      *moving = true;
      for (ChartPlot* other : plots)
        if (other != plot) other->setCursorAt(x);
      *moving = false;
    });
  }
}

QColor LeftEngineColor() { return QColor(0, 90, 200); }
QColor RightEngineColor() { return QColor(0, 150, 60); }
QColor BelowZeroColor() { return QColor(220, 0, 0); }

QColor SeriesColor(int index) {
  static const QColor kPalette[] = {QColor(0, 90, 200),  QColor(0, 150, 60),  QColor(200, 100, 0),
                                    QColor(140, 0, 160), QColor(0, 150, 160), QColor(160, 120, 0),
                                    QColor(100, 100, 100), QColor(200, 0, 120)};
  return kPalette[index % static_cast<int>(std::size(kPalette))];
}

}  // namespace tavo::ui
