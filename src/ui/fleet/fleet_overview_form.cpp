/*
 * Shows the fleet overview table and its actions. fill builds rows_ from the opened history and
 * copies them into a sortable QTableWidget; every item carries a sort key in kSortRole and its
 * rows_ index in Qt::UserRole + 1. After the user re-sorts, rowShown uses that index to map a
 * visible row back to rows_, and both the trend chart and the pull go through it. CSV export
 * writes rows_ in their built order, not as sorted on screen. The pull reports its counts or its
 * error in one message after the busy indicator is gone.
 */
#include "ui/fleet/fleet_overview_form.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

#include "core/files/safe_file.h"
#include "core/fleet_server/fleet_sync.h"
#include "core/fleet/fleet_csv.h"
#include "ui/charts/chart_window.h"
#include "ui/charts/history_source.h"
#include "ui/charts/trend_chart.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

// The row index is kept at Qt::UserRole + 1, so the two roles never overwrite each other.
constexpr int kSortRole = Qt::UserRole;
constexpr int kAircraftColumn = 0;
constexpr int kFlagsColumn = 1;
constexpr int kLastDownloadColumn = 2;
constexpr int kDownloadedByColumn = 3;

// Text columns stay left-aligned; all other columns are right-aligned in fill.
bool IsTextColumn(int c) {
  return c == kAircraftColumn || c == kFlagsColumn || c == kLastDownloadColumn || c == kDownloadedByColumn;
}

// Sorts by the value behind the text: numbers as numbers, empty cells first.
class SortItem : public QTableWidgetItem {
 public:
  SortItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) { setData(kSortRole, key); }
  // Two number keys compare numerically; other keys go through QVariant::compare, and a pair of
  // different types, unordered there, is never "less".
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant a = data(kSortRole), b = other.data(kSortRole);
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) return a.toDouble() < b.toDouble();
    return QVariant::compare(a, b) == QPartialOrdering::Less;
  }
};

// "12.5" gives 12.5; an empty or non-numeric cell gives -INFINITY, which sorts before every number
// in ascending order.
QVariant NumberKey(const std::string& text) {
  bool ok = false;
  const double value = QString::fromStdString(text).toDouble(&ok);
  return ok ? QVariant(value) : QVariant(-INFINITY);
}

}  // namespace

FleetOverviewForm::FleetOverviewForm(AppContext& context) : context_(context) {
  setObjectName("FrmFleet");
  setWindowTitle("Fleet Overview");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  const auto& headings = FleetColumnHeadings();
  table_ = new QTableWidget(0, static_cast<int>(headings.size()), central);
  table_->setObjectName("tblFleet");
  QStringList labels;
  for (const std::string& heading : headings) labels << QString::fromStdString(heading);
  table_->setHorizontalHeaderLabels(labels);
  // Read-only, and a selection is always one whole row, so currentRow names one aircraft.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  table_->setWordWrap(false);
  layout->addWidget(table_, 1);
  serverNotice_ = new QLabel(central);
  serverNotice_->setObjectName("lblServerNotice");
  serverNotice_->setWordWrap(true);
  serverNotice_->setStyleSheet("color: rgb(180, 0, 0)");
  // Hidden until fill receives a non-empty notice.
  serverNotice_->hide();
  layout->addWidget(serverNotice_);
  auto* note = new QLabel(QString("Flags: a margin below 0, or fallen over the last %1 logs by more than %2 (Ng) or "
                                  "%3 (EGT); \"too few logs\" below %4 logs of an engine.")
                              .arg(kTrendWindowLogs)
                              .arg(context.fleetLimits.ngMarginFall)
                              .arg(context.fleetLimits.egtMarginFall)
                              .arg(kFewestLogsToJudge),
                          central);
  note->setObjectName("lblFlagRule");
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QHBoxLayout;
  auto* chart = new QPushButton("&Trend Chart...", central);
  chart->setObjectName("cmdTrendChart");
  auto* csv = new QPushButton("&Export CSV...", central);
  csv->setObjectName("cmdExportCsv");
  auto* pull = new QPushButton("&Pull from Server", central);
  pull->setObjectName("cmdPull");
  // Disabled when no fleet server is set; pullAircraft checks the same condition again.
  pull->setEnabled(!context.fleetServer.empty());
  auto* exit = new QPushButton("E&xit", central);
  exit->setObjectName("cmdExit");
  buttons->addWidget(chart);
  buttons->addWidget(csv);
  buttons->addWidget(pull);
  buttons->addStretch();
  buttons->addWidget(exit);
  layout->addLayout(buttons);
  setCentralWidget(central);

  // The row passed is the row as shown, which rowShown maps back to rows_.
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openTrendChart(row); });
  connect(chart, &QPushButton::clicked, this, [this] { openTrendChart(table_->currentRow()); });
  connect(csv, &QPushButton::clicked, this, [this] {
    const auto file = ChooseSaveFile(context_, this, "Export CSV", "fleet.csv", "CSV files (*.csv)");
    // An empty path means the chooser was cancelled; exportCsv reports its own failure, so only
    // success is announced here.
    if (!file.empty() && exportCsv(file)) context_.dialogs->message("Fleet overview written to\n" + file.string());
  });
  connect(pull, &QPushButton::clicked, this, [this] { pullAircraft(table_->currentRow()); });
  connect(exit, &QPushButton::clicked, this, &QWidget::close);

  fill();
  resize(1300, 600);
}

FleetOverviewForm* FleetOverviewForm::open(AppContext& context, const QWidget* from) {
  auto* form = new FleetOverviewForm(context);
  ShowOver(form, from);
  return form;
}

void FleetOverviewForm::fill() {
  {
    BusyScope busy(*context_.dialogs);
    // The current time, cut to whole seconds, is the "now" the overview is built against.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // When the history comes back with a notice, it is shown in red below the table; an empty
    // notice hides the line.
    const OpenedHistory history = OpenHistory(context_);
    rows_ = BuildFleetOverview(*history.source, context_.fleetLimits, now);
    serverNotice_->setText(QString::fromStdString(history.notice));
    serverNotice_->setVisible(!history.notice.empty());
  }
  // Sorting is off while items are inserted, since with it on the table can reorder rows as cells
  // arrive and split a row's cells; it is switched on again below.
  table_->setSortingEnabled(false);
  table_->setRowCount(static_cast<int>(rows_.size()));
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const FleetRow& row = rows_[r];
    const auto cells = FleetRowCells(row);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      QString text = QString::fromStdString(cells[c]);
      QVariant key = NumberKey(cells[c]);
      // These columns sort by their text; every other column by NumberKey.
      if (c == kAircraftColumn || c == kFlagsColumn || c == kDownloadedByColumn) key = text;
      if (c == kLastDownloadColumn) {
        // Shown in local time; sorted by the instant.
        const qint64 seconds = row.lastDownload ? row.lastDownload->time_since_epoch().count() : 0;
        text = row.lastDownload ? QDateTime::fromSecsSinceEpoch(seconds).toString("yyyy-MM-dd hh:mm") : QString();
        key = row.lastDownload ? QVariant(double(seconds)) : QVariant(-INFINITY);
      }
      auto* item = new SortItem(text, key);
      if (!IsTextColumn(static_cast<int>(c))) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Only the flags cell of a row that needs attention is drawn in bold red.
      if (c == kFlagsColumn && row.needsAttention()) {
        item->setForeground(QColor(180, 0, 0));
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      item->setData(Qt::UserRole + 1, static_cast<int>(r));  // index into rows_
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table_->setSortingEnabled(true);
  // Opens sorted by aircraft, ascending.
  table_->sortByColumn(kAircraftColumn, Qt::AscendingOrder);
  table_->resizeColumnsToContents();
  // The first shown row is selected so the buttons act on it without a click.
  if (!rows_.empty()) table_->selectRow(0);
}

bool FleetOverviewForm::exportCsv(const std::filesystem::path& file) {
  const auto result = WriteFileAtomically(file, FleetCsv(rows_));
  // The result converts to false on failure and carries the message shown.
  if (!result) {
    context_.dialogs->message("The CSV file could not be written:\n" + result.message(), DialogButtons::Ok,
                              DialogIcon::Critical);
    return false;
  }
  return true;
}

const FleetRow* FleetOverviewForm::rowShown(int row) const {
  // currentRow gives -1 with no current row; that and a row past the end both give null.
  QTableWidgetItem* item = row >= 0 ? table_->item(row, kAircraftColumn) : nullptr;
  if (!item) return nullptr;
  return &rows_[static_cast<std::size_t>(item->data(Qt::UserRole + 1).toInt())];
}

void FleetOverviewForm::openTrendChart(int row) {
  // No row, no chart.
  if (const FleetRow* shown = rowShown(row)) TrendChart::open(context_, shown->aircraft, this);
}

void FleetOverviewForm::pullAircraft(int row) {
  const FleetRow* shown = rowShown(row);
  // Returns without a message when no row is chosen or no server is set.
  if (!shown || context_.fleetServer.empty()) return;
  const std::string aircraft = shown->aircraft;
  std::string text;
  DialogIcon icon = DialogIcon::Information;
  {
    BusyScope busy(*context_.dialogs);
    try {
      // Built inside the try, so a HistoryError thrown while building the store is reported like
      // one from the pull.
      const FleetServerStore server(context_.fleetServer, context_.laptop);
      const FleetPullCounts counts = PullAircraft(HistoryStorePath(context_.state), server, aircraft);
      // With 12 logs added and 3 held already this reads "A1: 12 logs added to this laptop's
      // history from the fleet server, 3 it held already."
      text = aircraft + ": " + std::to_string(counts.stored.added) +
             " logs added to this laptop's history from the fleet server, " +
             std::to_string(counts.stored.alreadyStored) + " it held already.";
      // Skipped rows are appended and turn the icon to a warning.
      if (counts.skipped > 0) {
        text += "\n" + SkippedRowsMessage(counts.skipped) + ".";
        icon = DialogIcon::Exclamation;
      }
    } catch (const HistoryError& error) {
      text = "The logs of " + aircraft + " could not be pulled from the fleet server:\n" + error.what();
      icon = DialogIcon::Critical;
    }
  }
  // Shown after the busy scope has closed, for success and failure alike.
  context_.dialogs->message(text, DialogButtons::Ok, icon);
}

}  // namespace tavo::ui
