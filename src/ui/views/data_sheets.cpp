/*
 * Shows the current data log on three sheets of grids: sheet 1 for the 4 Hz samples and sheets 2
 * and 3 for the 1 Hz samples. Each sheet shows the record's two windows one above the other.
 * DataSheets holds the sheets through QPointers and creates each on first request. It swaps sheets
 * in place and, when any sheet's selector changes, loads another log and refills every open sheet.
 * One DataSheets is reachable through g_sheets. When any sheet closes, the others are closed
 * through closeForOtherView, and after the last one the object detaches and deletes itself.
 */
#include "ui/views/data_sheets.h"

#include <QCloseEvent>
#include <QLabel>

#include "core/logs/common/field_format.h"
#include "core/logs/flight/empty_log_file.h"
#include "core/logs/flight/flight_text_files.h"
#include "core/logs/flight/flight_reports.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/flight_log_loaders.h"
#include "core/logs/flight/flight_values.h"
#include "ui/charts/data_log_chart.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

// The two heading lines that fillGrid writes into rows 0 and 1 above one data column.
struct Column {
  const char* heading0;
  const char* heading1;
};

// Sheet 1's ten columns, in the order of fillGrid's 4 Hz values.
constexpr Column kFourHertzColumns[] = {
    {"LENG", "Ng (%)"}, {"RENG", "Ng (%)"}, {"LENG", "Np (%)"}, {"RENG", "Np (%)"}, {"", "Nr (%)"},
    {"LENG", "Ql (%)"}, {"RENG", "Ql (%)"}, {"LENG", "Egt (C)"}, {"RENG", "Egt (C)"}, {"", "CLP (%)"},
};
// Sheet 2's ten columns, in the order of fillGrid's values array.
constexpr Column kOneHertzColumns1[] = {
    {"L-EOT", "(C)"},    {"R-EOT", "(C)"},    {"L-EOP", "(%psi)"}, {"R-EOP", "(%psi)"}, {"XOT", "(C)"},
    {"XOP", "(%psi)"},   {"LENG", "GEN(%)"},  {"RENG", "GEN(%)"},  {"HOP1", "(psig)"},  {"HOP2", "(psig)"},
};
// Sheet 3's four columns, in the order fillGrid writes them.
constexpr Column kOneHertzColumns2[] = {
    {"BATT", " VDC"}, {"OAT", " (C)"}, {"PRESS", "ALT(ft)"}, {"PDLPOS", " (%)"},
};

struct SheetLayout {
  const char* objectName;
  const char* caption;
  const char* gridName;
  // Grid rows, counting the two heading rows.
  int rows;
  std::span<const Column> columns;  // the data columns; the grid adds the heading column
  const char* buttonCaptions[3];
  const char* fileEntry;
};

// Indexed by sheet number minus one.
const SheetLayout kSheets[3] = {
    {"FrmDataSheet1", "Display Data Logs (Sheet 1)", "hz4_data", 183, kFourHertzColumns,
     {"&4Hz Data", "&1 Hz Data (1)", "1Hz &Data (2)"}, "&Create ASCII File"},
    {"FrmDataSheet2", "Display Data Logs (Sheet 2)", "hz1_data", 47, kOneHertzColumns1,
     {"&4Hz Data", "&1Hz Data (1)", "&1Hz Data (2)"}, "&Create ASCII Log"},
    {"FrmDataSheet3", "Display Data Logs (Sheet 3)", "hz1_dis", 48, kOneHertzColumns2,
     {"&4 Hz Data", "&1 Hz Data (1)", "&1Hz Data (2)"}, "&Create ASCII Log"},
};

// Column widths in twips: column 0 holds sample numbers and is narrower than each data column.
constexpr int kHeadingWidthTwips = 500;
constexpr int kDataWidthTwips = 860;
// Object names of the three switch buttons, in sheet order.
const char* const kButtonNames[3] = {"cmd4Hz", "cmd1Hz1", "cmd1Hz2"};

QString Text(const std::string& s) { return QString::fromStdString(s); }
QString Tenth(float value) { return Text(FormatDecimals(value, 1)); }

// The one live DataSheets. Being a QPointer, it also reads null once that object is deleted.
QPointer<DataSheets> g_sheets;

}  // namespace

// sheet is 1 to 3 and selects its kSheets entry. The DataSheets is held by reference.
DataSheet::DataSheet(AppContext& context, DataSheets& sheets, int sheet)
    : LogWindow(context, kSheets[sheet - 1].objectName, kSheets[sheet - 1].caption),
      sheets_(sheets),
      sheet_(sheet) {
  const SheetLayout& layout = kSheets[sheet - 1];
  for (int w = 0; w < 2; ++w) {
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QString("Window %1").arg(w + 1)));
    times_[w] = new TimeLabels(QString("Window%1Time").arg(w + 1));
    header->addWidget(times_[w]);
    dates_[w] = valueLabel(QString("Window%1Date").arg(w + 1));
    header->addWidget(dates_[w]);
    header->addStretch();
    body_->addLayout(header);
    // Column 0 holds the sample numbers, so the grid has one column more than the layout lists: 11
    // for sheet 1.
    const int columns = static_cast<int>(layout.columns.size()) + 1;
    // Grid names join the layout's gridName with the window index, giving "hz4_data_0" and
    // "hz4_data_1".
    grids_[w] = new FlexGrid(QString("%1_%2").arg(layout.gridName).arg(w), layout.rows, columns);
    grids_[w]->setColumnWidthTwips(0, kHeadingWidthTwips);
    for (int c = 1; c < columns; ++c) grids_[w]->setColumnWidthTwips(c, kDataWidthTwips);
    grids_[w]->showEveryColumn();
    body_->addWidget(grids_[w], 1);
  }

  selector_ = addLogSelector();
  // The selector's index counts from 0 and log numbers from 1, so index 2 selects log 3. Index -1
  // is ignored.
  connect(selector_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) sheets_.selectLog(index + 1);
  });
  for (int k = 0; k < 3; ++k)
    addButton(kButtonNames[k], layout.buttonCaptions[k], [this, k] {
      // This sheet's own button does nothing; the others show their sheet in this one's place.
      if (k + 1 != sheet_) sheets_.showSheet(k + 1, this);
    });
  // Closing one sheet closes all three; this one returns to the HUSK menu.
  addExitButton();
  addMenus(
      layout.fileEntry,
      [this] { return WriteDataLogText(context_.state, *context_.dialogs, context_.logs.data, true, true); },
      "&Print Log",
      [this](ReportSink& sink) { DescribeDataLogReport(context_.logs.data, ReportTarget::Printer, sink); });
  addViewEntry("&Chart...", "mnuChart", [this] { DataLogChart::open(context_, this); }, true);
  // Tall enough for many rows; ShowOver shrinks it to the screen and the grids scroll.
  resize(sizeHint().width(), 700);
}

void DataSheet::closeEvent(QCloseEvent* event) {
  LogWindow::closeEvent(event);
  // Reported after LogWindow has handled the close, and DataSheets then closes the other sheets.
  sheets_.sheetClosed(sheet_);
}

void DataSheet::fill() {
  BusyScope busy(*context_.dialogs);
  // With no data log, both windows keep only their headings, times and dates are cleared, and
  // setLogShown receives the reason the file is empty.
  const bool hasLog = context_.state.DataLogCount >= 1;
  const DataLogRecord& record = context_.logs.data;
  for (std::size_t w = 0; w < 2; ++w) {
    const DataWindow* window = hasLog ? &record.window[w] : nullptr;
    if (window) {
      times_[w]->setTime(window->time.hour, window->time.minute, window->time.second);
      dates_[w]->setText(Text(FormatLogDate(window->time)));
    } else {
      times_[w]->clear();
      dates_[w]->clear();
    }
    fillGrid(grids_[w], window);
  }
  FillLogSelector(selector_, context_.state.DataLogCount, context_.state.DataLogNumber);
  setLogShown(hasLog, hasLog ? QString()
                             : QString::fromStdString(
                                   EmptyLogFileReason("data", context_.state.DataLogPath, kMaxDataLogs)));
}

// Builds every cell in one flat row-major vector and hands it to the grid at once. cell(row, col)
// is row * cols + col, so row 2, column 3 of an 11-column grid is index 25.
void DataSheet::fillGrid(FlexGrid* grid, const DataWindow* window) const {
  const SheetLayout& layout = kSheets[sheet_ - 1];
  std::vector<QString> cells = grid->emptyCells();
  const auto cell = [&cells, grid](int row, int col) -> QString& {
    return cells[static_cast<std::size_t>(row * grid->cols() + col)];
  };
  for (std::size_t c = 0; c < layout.columns.size(); ++c) {
    cell(0, static_cast<int>(c) + 1) = layout.columns[c].heading0;
    cell(1, static_cast<int>(c) + 1) = layout.columns[c].heading1;
  }
  // Without a window, only the two heading rows are filled.
  if (!window) {
    grid->setCells(std::move(cells));
    return;
  }
  // Sheet 1 writes 180 4 Hz samples, and sheets 2 and 3 write 45 1 Hz samples. Sample i goes in
  // row i + 1, below the headings, with i itself in column 0.
  const int samples = sheet_ == 1 ? 180 : 45;
  for (int i = 1; i <= samples; ++i) {
    const int row = i + 1;
    cell(row, 0) = QString::number(i);
    if (sheet_ == 1) {
      const FourHertzSample& s = window->fourHertz[static_cast<std::size_t>(i - 1)];
      // Ng and Np are converted from twentieths to percent and shown to one decimal, as Ql is. Nr,
      // Egt and Clp are shown as whole numbers.
      const QString values[] = {Tenth(TwentiethsToPercent(s.leftNg)),  Tenth(TwentiethsToPercent(s.rightNg)),
                                Tenth(TwentiethsToPercent(s.leftNp)),  Tenth(TwentiethsToPercent(s.rightNp)),
                                QString::number(s.nr),                 Tenth(s.leftQl),
                                Tenth(s.rightQl),                      QString::number(s.leftEgt),
                                QString::number(s.rightEgt),           QString::number(s.clp)};
      for (int c = 0; c < 10; ++c) cell(row, c + 1) = values[c];
    } else {
      const OneHertzSample& s = window->oneHertz[static_cast<std::size_t>(i - 1)];
      if (sheet_ == 2) {
        const int values[] = {s.leftEot, s.rightEot, s.leftEop, s.rightEop, s.xot,
                              s.xop, s.leftGeneratorLoad, s.rightGeneratorLoad, s.hop1, s.hop2};
        for (int c = 0; c < 10; ++c) cell(row, c + 1) = QString::number(values[c]);
      } else {
        // OAT and pedal position go through their own text helpers; battery voltage and pressure
        // altitude are shown as plain numbers.
        cell(row, 1) = QString::number(s.batteryVoltage);
        cell(row, 2) = Text(OatText(s.oat));
        cell(row, 3) = QString::number(s.pressureAltitude);
        cell(row, 4) = Text(PedalPositionText(s.pedalPosition));
      }
    }
  }
  grid->setCells(std::move(cells));
}

DataSheets::DataSheets(AppContext& context) : context_(context) {}

// Null when no DataSheets exists, including after the last sheet has closed.
DataSheets* DataSheets::current() { return g_sheets.data(); }

// Reuses the live instance and refills any sheets already open, so they show the newly loaded log,
// then shows sheet 1 over the front form.
DataSheets* DataSheets::open(AppContext& context) {
  if (!g_sheets) g_sheets = new DataSheets(context);
  DataSheets* sheets = g_sheets.data();
  for (int k = 1; k <= 3; ++k)
    if (sheets->sheets_[k - 1]) sheets->sheets_[k - 1]->fill();
  sheets->showSheet(1, nullptr);
  return sheets;
}

// Creates and fills the sheet when its slot is null: on first request, or after that sheet closed.
DataSheet* DataSheets::sheet(int sheet) {
  auto& slot = sheets_[static_cast<std::size_t>(sheet - 1)];
  if (!slot) {
    slot = new DataSheet(context_, *this, sheet);
    slot->fill();
  }
  return slot.data();
}

// Coming from another sheet, the target takes that sheet's place and the source is hidden, not
// closed. With no source, or when the target is the source, the target is shown over the front
// form.
void DataSheets::showSheet(int to, DataSheet* from) {
  DataSheet* target = sheet(to);
  if (from && from != target) {
    ShowInPlaceOf(target, from);
    from->hide();
  } else {
    ShowOver(target);
  }
}

// number counts from 1.
void DataSheets::selectLog(int number) {
  ProgramState& state = context_.state;
  if (state.DataLogCount < 1) return;
  // The shown log's number is kept so a failed load can restore it.
  const std::int16_t previous = state.DataLogNumber;
  state.DataLogNumber = static_cast<std::int16_t>(number);
  if (auto result = LoadDataLog(state, *context_.dialogs, context_.logs.data); !result) {
    // The record is unchanged: put every selector back on the log still shown.
    state.DataLogNumber = previous;
    for (auto& s : sheets_)
      if (s) FillLogSelector(s->selector(), state.DataLogCount, previous);
    context_.dialogs->message(result.message, DialogButtons::Ok, DialogIcon::Critical);
    return;
  }
  // After a successful load, every open sheet refills from the new record, so all sheets stay on
  // the same log.
  for (auto& s : sheets_)
    if (s) s->fill();
}

// The closing sheet's slot is cleared first, so the loops below reach only the other sheets.
void DataSheets::sheetClosed(int sheet) {
  sheets_[static_cast<std::size_t>(sheet - 1)] = nullptr;
  // A sheet closed by its window's close box ends the display of all three.
  for (auto& s : sheets_)
    if (s) s->closeForOtherView();
  // Any slot still set keeps this object alive. Only when all three are null does it detach from
  // g_sheets and delete itself. deleteLater defers the deletion because this runs inside a sheet's
  // closeEvent.
  for (auto& s : sheets_)
    if (s) return;
  // Detached at once: opening the sheets again before this is deleted starts afresh.
  if (g_sheets == this) g_sheets = nullptr;
  deleteLater();
}

}  // namespace tavo::ui
