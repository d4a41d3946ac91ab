/*
 * Builds the data log chart window: a channel checklist and a cursor-value table beside two
 * stacked plots, one per capture window of the copied data log record. Checking or unchecking a
 * channel fires redraw, which rebuilds every series on both plots from record_ and refills the
 * table. Moving the cursor on the top plot stores its time in cursor_ and refills only the table.
 * The check states in the list decide what is shown: shownChannels reads them each time, and
 * showChannel changes them, so both paths reach redraw through itemChanged.
 */
#include "ui/charts/data_log_chart.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>

#include "core/logs/common/field_format.h"
#include "ui/views/log_window.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

// Shown when the chart opens: the engine speeds, which share one scale.
constexpr std::string_view kFirstShown[] = {"leftNg", "rightNg", "nr"};
// Item data role that holds each channel's key, so the channel can be found again from its list
// item.
constexpr int kKeyRole = Qt::UserRole;

// Legend, list and table text: the channel's name, then its unit in parentheses.
QString Name(const DataLogChannel& channel) {
  return QString("%1 (%2)").arg(QString::fromLatin1(channel.name.data(), channel.name.size()),
                                QString::fromLatin1(channel.unit.data(), channel.unit.size()));
}

// A capture window's start as its formatted log date and time, joined by a space; used in the plot
// titles and the chart title.
QString WindowStart(const DataWindow& w) {
  return QString::fromStdString(FormatLogDate(w.time)) + " " + QString::fromStdString(FormatLogTime(w.time));
}

QString WindowTitle(int window, const DataWindow& w) { return QString("Window %1   %2").arg(window).arg(WindowStart(w)); }

}  // namespace

DataLogChart::DataLogChart(AppContext& context)
    : ChartWindow(context, "FrmDataChart",
                  ViewTitle("Data Log Chart", context.state) + QString(" - Log %1").arg(context.state.DataLogNumber)),
      record_(context.logs.data) {
  // Plots on the left, the channel picker and the cursor's values on the right.
  auto* side = new QWidget(this);
  auto* sideColumn = new QVBoxLayout(side);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  auto* pickLabel = new QLabel("C&hannels", side);
  channels_ = new QListWidget(side);
  channels_->setObjectName("lstChannels");
  pickLabel->setBuddy(channels_);
  // One checkable item per channel, in DataLogChannels order. Only keys listed in kFirstShown
  // start checked. The itemChanged connection is made later, so these initial check states do not
  // trigger redraw.
  for (const DataLogChannel& channel : DataLogChannels()) {
    auto* item = new QListWidgetItem(Name(channel), channels_);
    item->setData(kKeyRole, QString::fromLatin1(channel.key.data(), channel.key.size()));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool first = std::find(std::begin(kFirstShown), std::end(kFirstShown), channel.key) != std::end(kFirstShown);
    item->setCheckState(first ? Qt::Checked : Qt::Unchecked);
  }
  // Three columns: the channel, then its value at the cursor in window 1 and in window 2. The rows
  // are set by fillCursorTable.
  values_ = new QTableWidget(0, 3, side);
  values_->setObjectName("tblCursor");
  values_->setHorizontalHeaderLabels({"Channel", "Window 1", "Window 2"});
  values_->verticalHeader()->hide();
  values_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  values_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  sideColumn->addWidget(pickLabel);
  sideColumn->addWidget(channels_, 3);
  sideColumn->addWidget(values_, 2);
  side->setMaximumWidth(320);

  // The chart area keeps its place in the body; the picker goes beside it.
  body_->removeWidget(chartArea_);
  auto* row = new QHBoxLayout;
  row->addWidget(chartArea_, 1);
  row->addWidget(side);
  body_->insertLayout(0, row, 1);

  // Plots are added in window order, so plots()[w] matches record_.window[w], which redraw and
  // fillCursorTable rely on.
  for (int w = 1; w <= 2; ++w) {
    ChartPlot* plot = addPlot(QString("plotWindow%1").arg(w));
    plot->useSecondsAxis("Seconds from the window's start");
    plot->setTitle(WindowTitle(w, record_.window[static_cast<std::size_t>(w - 1)]));
  }
  for (ChartPlot* plot : plots()) plot->xAxis->setRange(0, 45);  // the whole window
  setChartTitle(QString("%1 - Log %2 - windows of %3 and %4")
                    .arg(ViewTitle("Data Log", context.state))
                    .arg(context.state.DataLogNumber)
                    .arg(WindowStart(record_.window[0]), WindowStart(record_.window[1])));
  KeepTimeAxesInStep(plots());
  // Only the top plot's cursorMoved is connected; cursor_ stays empty until the first move.
  connect(plots().front(), &ChartPlot::cursorMoved, this, [this](double x) {
    cursor_ = x;
    fillCursorTable();
  });
  connect(channels_, &QListWidget::itemChanged, this, [this] { redraw(); });
  // The first draw runs after every connection is made and shows the kFirstShown channels.
  redraw();
}

DataLogChart* DataLogChart::open(AppContext& context, const QWidget* from) {
  auto* chart = new DataLogChart(context);
  ShowOver(chart, from);
  return chart;
}

// Checked channels in list order. This order sets the colours in redraw and the row order in the
// table.
std::vector<const DataLogChannel*> DataLogChart::shownChannels() const {
  std::vector<const DataLogChannel*> shown;
  for (int k = 0; k < channels_->count(); ++k)
    if (channels_->item(k)->checkState() == Qt::Checked)
      shown.push_back(FindDataLogChannel(channels_->item(k)->data(kKeyRole).toString().toStdString()));
  return shown;
}

void DataLogChart::showChannel(std::string_view key, bool shown) {
  for (int k = 0; k < channels_->count(); ++k)
    if (channels_->item(k)->data(kKeyRole).toString().toStdString() == key)
      channels_->item(k)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
}

void DataLogChart::setCursorTime(double seconds) { plots().front()->setCursorAt(seconds); }

void DataLogChart::redraw() {
  const auto shown = shownChannels();
  for (std::size_t w = 0; w < 2; ++w) {
    ChartPlot* plot = plots()[w];
    // The time range is saved before clearSeries and showAllData change it, and put back
    // afterwards.
    const QCPRange times = plot->xAxis->range();
    plot->clearSeries();
    // Colours restart at zero on each plot, so a channel has the same colour in both windows.
    int colour = 0;
    for (const DataLogChannel* channel : shown) {
      const ChannelSeries series = BuildChannelSeries(*channel, record_.window[w]);
      // One value axis per unit: feet of altitude would flatten a speed in % to a line.
      QCPAxis* axis = plot->valueAxis(QString::fromLatin1(channel->unit.data(), static_cast<qsizetype>(channel->unit.size())));
      // Channels sampled four times a second are drawn as plain lines; slower ones also mark each
      // sample.
      plot->addSeries(Name(*channel), SeriesColor(colour++), QVector<double>(series.times.begin(), series.times.end()),
                      QVector<double>(series.values.begin(), series.values.end()),
                      channel->samplesPerSecond == 4 ? ChartPlot::Style::Line : ChartPlot::Style::LineAndPoints, axis);
    }
    plot->showAllData();
    plot->xAxis->setRange(times);  // a zoom stays when channels change
  }
  replotAll();
  fillCursorTable();
}

// Rebuilds every row from the shown channels. Value cells stay empty while there is no cursor, and
// "-" marks a window that has no value at the cursor time.
void DataLogChart::fillCursorTable() {
  const auto shown = shownChannels();
  values_->setRowCount(static_cast<int>(shown.size()));
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const int row = static_cast<int>(k);
    values_->setItem(row, 0, new QTableWidgetItem(Name(*shown[k])));
    for (std::size_t w = 0; w < 2; ++w) {
      QString text;
      if (cursor_) {
        const auto value = ChannelValueAt(*shown[k], record_.window[w], *cursor_);
        text = value ? QString::fromStdString(FormatGeneralNumber(static_cast<float>(*value))) : "-";
      }
      values_->setItem(row, static_cast<int>(w) + 1, new QTableWidgetItem(text));
    }
  }
  // Without a cursor the cursor line keeps its current text.
  if (cursor_)
    cursorText_->setText(QString("Cursor at %1 s from each window's start").arg(QString::fromStdString(FormatDecimals(*cursor_, 2))));
}

}  // namespace tavo::ui
