/*
 * Builds an aircraft's trend chart. The trend logs are read once through HistorySource and turned
 * into per-engine series, which are drawn as Ng and EGT margin plots. Both plots use an x axis of
 * UTC seconds since the epoch. The From and To boxes and the two buttons set the shown range:
 * setDateRange zooms to whole days, and showAllDates fits all the data and then writes the boxes
 * back from the logs it shows. A change to the top plot's range refreshes the title. A cursor on
 * either plot finds the nearest log in logs_ through the log index held by each TrendPoint.
 */
#include "ui/charts/trend_chart.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeZone>

#include "core/logs/common/field_format.h"
#include "core/logs/flight/flight_values.h"
#include "ui/charts/history_source.h"
#include "ui/views/log_window.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

const char* SideName(std::size_t side) { return side == 0 ? "Left" : "Right"; }

// Turns axis seconds into a UTC calendar date; for example, 86400 gives 2 Jan 1970.
QDate AxisDate(double seconds) {
  return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), QTimeZone::utc()).date();
}

// Midnight UTC of `date` as axis seconds; for example, 1 Jan 1970 gives 0. This is the inverse of
// AxisDate at the start of a day.
double AxisSeconds(const QDate& date) { return static_cast<double>(QDateTime(date, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch()); }

// A lone log is shown within two days around it, not on a span of seconds.
constexpr double kShortestShownSpan = 2 * 86400.0;
// Room kept between the first and last days of a date range and the axis ends.
constexpr double kDateRangeMargin = 0.03;

// The dates the unit can give (two-digit years, 1990 to 2089), and room in the box for the
// widest of them, which the box's own size hint ("Sep 14 1752") can miss ("May 28 2024").
void FitDates(QDateEdit* edit) {
  // Each month is measured on day 28 of 2088, a day every month has. The box's hint width grows by
  // however much the widest of these exceeds the two range-end dates, and never shrinks.
  edit->setDateRange(QDate(1990, 1, 1), QDate(2089, 12, 31));
  const QFontMetrics metrics(edit->font());
  int widest = 0;
  for (int month = 1; month <= 12; ++month)
    widest = std::max(widest, metrics.horizontalAdvance(QDate(2088, month, 28).toString(edit->displayFormat())));
  const int hinted = std::max(metrics.horizontalAdvance(edit->minimumDate().toString(edit->displayFormat())),
                              metrics.horizontalAdvance(edit->maximumDate().toString(edit->displayFormat())));
  edit->setMinimumWidth(edit->sizeHint().width() + std::max(0, widest - hinted));
}

}  // namespace

TrendChart::TrendChart(AppContext& context, std::string aircraft)
    : ChartWindow(context, "FrmTrendChart", "Trend Chart - " + QString::fromStdString(aircraft)),
      aircraft_(std::move(aircraft)) {
  {
    // The busy indicator covers both the read and the series build. The history source is used
    // here only and is not kept.
    BusyScope busy(*context.dialogs);
    logs_ = HistorySource(context)->trendLogs(aircraft_);
    series_ = BuildTrendSeries(logs_);
  }

  auto* range = new QHBoxLayout;
  const auto addDateEdit = [this, range](const QString& caption, const QString& name) {
    auto* label = new QLabel(caption, this);
    auto* edit = new QDateEdit(this);
    edit->setObjectName(name);
    edit->setDisplayFormat("MMM d yyyy");
    edit->setCalendarPopup(true);
    FitDates(edit);
    label->setBuddy(edit);
    range->addWidget(label);
    range->addWidget(edit);
    return edit;
  };
  // Each label is the buddy of its box, so its & key moves focus to that box.
  from_ = addDateEdit("&From", "dteFrom");
  to_ = addDateEdit("&To", "dteTo");
  auto* apply = new QPushButton("&Show Dates", this);
  apply->setObjectName("cmdShowDates");
  auto* all = new QPushButton("&All Dates", this);
  all->setObjectName("cmdAllDates");
  range->addWidget(apply);
  range->addWidget(all);
  range->addStretch();
  body_->insertLayout(0, range);
  // The boxes are passed as they are, and setDateRange puts them in order itself.
  connect(apply, &QPushButton::clicked, this, [this] { setDateRange(from_->date(), to_->date()); });
  connect(all, &QPushButton::clicked, this, &TrendChart::showAllDates);

  ChartPlot* ng = addPlot("plotNgMargin");
  ng->setTitle("Ng Performance Margin");
  ng->setValueLabel("Ng margin (%)");
  ChartPlot* egt = addPlot("plotEgtMargin");
  egt->setTitle("EGT Performance Margin");
  egt->setValueLabel("EGT margin (C)");
  drawMargin(ng, Margin::Ng);
  drawMargin(egt, Margin::Egt);
  KeepTimeAxesInStep(plots());
  for (ChartPlot* plot : plots()) connect(plot, &ChartPlot::cursorMoved, this, &TrendChart::showCursor);
  // The title follows the top plot's axis, which setDateRange and showAllDates both set.
  connect(ng->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this] { showTitle(); });

  // When neither engine has points, the date boxes are disabled and the message stays, because
  // showCursor changes nothing when there is no log.
  if (series_.engines[0].points.empty() && series_.engines[1].points.empty()) {
    cursorText_->setText("There are no dated trend logs of aircraft " + QString::fromStdString(aircraft_) +
                         " in the aircraft database.");
    from_->setEnabled(false);
    to_->setEnabled(false);
  } else if (series_.undated > 0) {
    cursorText_->setText(QString("%1 trend logs are left out: their date is not a real date.").arg(series_.undated));
  }
  // showTitle is also called directly, so the title is set even if showAllDates emits no range
  // change.
  showAllDates();
  showTitle();
}

TrendChart* TrendChart::open(AppContext& context, const std::string& aircraft, const QWidget* from) {
  auto* chart = new TrendChart(context, aircraft);
  ShowOver(chart, from);
  return chart;
}

// Each engine with points gets a data series, then either a dashed fit line or a note in its
// legend name. Negative margins from both engines are collected into one series, drawn last.
void TrendChart::drawMargin(ChartPlot* plot, Margin which) {
  plot->useDateAxis();
  plot->addZeroLine();
  QVector<double> belowX, belowY;
  for (std::size_t side = 0; side < 2; ++side) {
    const EngineSeries& engine = series_.engines[side];
    if (engine.points.empty()) continue;
    const QColor color = side == 0 ? LeftEngineColor() : RightEngineColor();
    QVector<double> x, y;
    x.reserve(static_cast<qsizetype>(engine.points.size()));
    y.reserve(x.capacity());
    for (const TrendPoint& p : engine.points) {
      x.push_back(p.time);
      y.push_back(p.margin(which));
      if (p.margin(which) < 0) {
        belowX.push_back(p.time);
        belowY.push_back(p.margin(which));
      }
    }
    // The serial is added after a space, and only when the engine has one.
    const QString serial = engine.serial.empty() ? QString() : " " + QString::fromStdString(engine.serial);
    // Each log a point while they can be told apart; a dense history is a line.
    plot->addSeries(QString("%1%2").arg(SideName(side), serial), color, x, y,
                    x.size() > ChartPlot::kManyPoints ? ChartPlot::Style::Line : ChartPlot::Style::LineAndPoints);

    // The fit covers only FitWindow's points. It is evaluated at each point's TSO hours and
    // plotted at that point's time.
    const auto window = FitWindow(engine);
    if (const auto fit = FitLeastSquares(window, which)) {
      QVector<double> fx, fy;
      for (const TrendPoint& p : window) {
        fx.push_back(p.time);
        fy.push_back(fit->at(p.tsoHours));
      }
      QCPGraph* line = plot->addSeries(QString("%1 trend: %2 per 100 h (%3 logs)")
                                           .arg(SideName(side), Text(FormatDecimals(fit->slopePer100Hours(), 2)))
                                           .arg(fit->logs),
                                       color, fx, fy, ChartPlot::Style::Line);
      line->setPen(QPen(color, 2, Qt::DashLine));
    } else {
      // With no fit, the last graph added is this engine's data series, so that series carries the
      // note.
      plot->graph(plot->graphCount() - 1)->setName(plot->graph(plot->graphCount() - 1)->name() + " (too few logs for a trend)");
    }
  }
  // Sorted by time for the plot; both engines' marks share one series.
  std::vector<std::pair<double, double>> marks;
  for (qsizetype k = 0; k < belowX.size(); ++k) marks.emplace_back(belowX[k], belowY[k]);
  // A stable sort keeps equal times in left-then-right engine order.
  std::stable_sort(marks.begin(), marks.end(), [](auto& a, auto& b) { return a.first < b.first; });
  QVector<double> mx, my;
  for (const auto& [x, y] : marks) {
    mx.push_back(x);
    my.push_back(y);
  }
  // When no margin is below zero, no series is added.
  if (!mx.isEmpty()) plot->addSeries("Below zero", BelowZeroColor(), mx, my, ChartPlot::Style::Points);
}

void TrendChart::setDateRange(const QDate& from, const QDate& to) {
  // An invalid date leaves everything unchanged. Reversed dates are swapped, and the boxes are
  // rewritten in order.
  if (!from.isValid() || !to.isValid()) return;
  const QDate first = std::min(from, to);
  const QDate last = std::max(from, to);
  from_->setDate(first);
  to_->setDate(last);
  // Whole days, with room at both ends: a log at midnight of the first day is not drawn on
  // the axis.
  const QCPRange days(AxisSeconds(first), AxisSeconds(last.addDays(1)));
  plots().front()->xAxis->setRange(WithMargin(days, kDateRangeMargin, 0));
  replotAll();
}

void TrendChart::showAllDates() {
  // kShortestShownSpan gives a lone log a range two days wide instead of one of zero width.
  for (ChartPlot* plot : plots()) plot->showAllData(kShortestShownSpan);
  // The widest of the plots, so neither cuts off the other's data.
  QCPRange widest = plots().front()->xAxis->range();
  for (ChartPlot* plot : plots()) widest.expand(plot->xAxis->range());
  plots().front()->xAxis->setRange(widest);
  // From and To name the days of the first and the last log.
  if (const auto days = shownLogTimes(widest)) {
    // The blockers stop the boxes emitting dateChanged while they are written.
    const QSignalBlocker a(from_), b(to_);
    from_->setDate(AxisDate(days->lower));
    to_->setDate(AxisDate(days->upper));
  }
  replotAll();
}

// Considers every point of both engines. QCPRange::contains counts both ends as inside.
std::optional<QCPRange> TrendChart::shownLogTimes(const QCPRange& shown) const {
  std::optional<QCPRange> times;
  for (const EngineSeries& engine : series_.engines)
    for (const TrendPoint& p : engine.points) {
      if (!shown.contains(p.time)) continue;
      if (!times) times = QCPRange(p.time, p.time);
      times->expand(p.time);
    }
  return times;
}

void TrendChart::showTitle() {
  // The days of the first and the last log shown (the axis's own ends when it shows none).
  const QCPRange shown = plots().front()->xAxis->range();
  // When no log is in range, the title shows the axis's own ends.
  const QCPRange days = shownLogTimes(shown).value_or(shown);
  setChartTitle(QString("%1 - Trend Logs - %2 to %3")
                    .arg(QString::fromStdString(aircraft_), AxisDate(days.lower).toString("MMM d yyyy"),
                         AxisDate(days.upper).toString("MMM d yyyy")));
}

// Takes the nearest point of each engine and keeps the closer one. On a tie the left engine's
// point stays, because only a strictly smaller distance replaces it.
std::optional<std::size_t> TrendChart::nearestLog(double time) const {
  std::optional<std::size_t> best;
  double bestDistance = 0;
  for (const EngineSeries& engine : series_.engines) {
    const auto k = NearestPoint(engine.points, time);
    if (!k) continue;
    const TrendPoint& p = engine.points[*k];
    const double distance = std::abs(p.time - time);
    if (!best || distance < bestDistance) {
      best = p.log;
      bestDistance = distance;
    }
  }
  return best;
}

void TrendChart::showCursor(double time) {
  const auto log = nearestLog(time);
  // With no log nearby, the cursor line keeps its text, such as the no-logs message.
  if (!log) return;
  const TrendRecord& r = logs_[*log];
  // TSO is held in hundredths of an hour; for example, 12345 is shown as 123.45.
  cursorText_->setText(QString("%1 %2   %3   S/N %4   TSO %5   Ng margin %6   EGT margin %7")
                           .arg(Text(FormatLogDate(r.time)), Text(FormatLogTime(r.time)),
                                QString::fromLatin1(EngineSideText(r.engineSide)),
                                FieldText(r.engineSerial).trimmed(), Text(FormatDecimals(r.engineTso / 100.0, 2)),
                                Text(FormatMargin(r.ngMargin)), Text(FormatMargin(r.egtMargin))));
}

}  // namespace tavo::ui
