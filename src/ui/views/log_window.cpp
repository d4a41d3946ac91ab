/*
 * Provides the shared frame of every log view: a note shown when there is no log, a scrolling body
 * that subclasses fill with rows, and a bar for buttons and the log selector. Value labels carry a
 * marker property, so clearValues blanks them while leaving captions alone. Menu actions that
 * produce output are collected in outputActions_, and setLogShown enables or disables all of them
 * together. Writing and printing run under a busy indicator and report their outcome in a dialog.
 * Closing a view returns to the HUSK menu unless closeForOtherView set toOtherView_ first.
 */
#include "ui/views/log_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScrollArea>

#include "core/export/log_csv.h"
#include "ui/named_widgets.h"
#include "ui/window_rules.h"
#include "ui/views/open_printer.h"

namespace tavo::ui {
namespace {

// Marks the labels that show record values, as opposed to captions.
constexpr const char* kValueProperty = "tavoValue";

// A value's label keeps room for `digits` digits while empty, so rows do not jump when a
// log is chosen, and never narrows below its text.
class ValueLabel : public QLabel {
 public:
  explicit ValueLabel(int digits) : digits_(digits) {}
  // The width is the larger of the text's own hint and `digits` zeros plus both frame edges. For
  // example, digits 5 reserves the width of "00000".
  QSize minimumSizeHint() const override {
    const QSize hint = QLabel::minimumSizeHint();
    const int room = fontMetrics().horizontalAdvance(QString(digits_, '0')) + 2 * frameWidth();
    return {std::max(hint.width(), room), hint.height()};
  }
  // Making the preferred size equal to the minimum stops layouts from widening the label beyond
  // it.
  QSize sizeHint() const override { return minimumSizeHint(); }

 private:
  int digits_;
};

// Prints one report document, then `printed`; a printer failure is shown.
void PrintReport(AppContext& context, const std::function<void(ReportSink&)>& describe, const std::string& printed) {
  // The printer note stays empty unless describe started at least one document, so it is appended
  // only when something was printed.
  std::string note;
  try {
    // The busy scope lives inside the try block, so it has ended before either message dialog
    // appears.
    BusyScope busy(*context.dialogs);
    OpenedPrinter printer = OpenPrinter(context);
    describe(*printer.sink);
    if (printer.sink->documentsStarted() > 0) note = printer.note;
  } catch (const std::exception& error) {
    context.dialogs->message(error.what(), DialogButtons::Ok, DialogIcon::Critical);
    return;
  }
  context.dialogs->message(printed + note);
}

// Runs a text writer, then "File Generated" and where the file went; a failure is shown.
void WriteTextFile(AppContext& context, const std::function<LoadResult()>& write) {
  LoadResult result;
  {
    BusyScope busy(*context.dialogs);
    result = write();
  }
  if (!result) {
    context.dialogs->message(result.message, DialogButtons::Ok, DialogIcon::Critical);
    return;
  }
  context.dialogs->message("File Generated\n" + result.written);
}

}  // namespace

int TwipsToPixels(int twips, const QWidget* widget) {
  // With no widget, 96 dpi is assumed.
  const int dpi = widget ? widget->logicalDpiX() : 96;
  // There are 1440 twips in an inch, and adding 720 rounds half up. For example, 15 twips at 96
  // dpi gives (1440 + 720) / 1440 = 1 pixel.
  return (twips * dpi + 720) / 1440;
}

QString FieldText(std::string_view field) {
  // The field is cut at its first NUL, and the remaining bytes are read as Latin-1.
  const auto nul = field.find('\0');
  if (nul != std::string_view::npos) field = field.substr(0, nul);
  return QString::fromLatin1(field.data(), static_cast<qsizetype>(field.size()));
}

TimeLabels::TimeLabels(const QString& objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  hour_ = MakeValueLabel(new QLabel(this));
  minute_ = MakeValueLabel(new QLabel(this));
  second_ = MakeValueLabel(new QLabel(this));
  row->addWidget(hour_);
  row->addWidget(new QLabel(":", this));
  row->addWidget(minute_);
  row->addWidget(new QLabel(":", this));
  row->addWidget(second_);
  row->addStretch();
}

void TimeLabels::setTime(int hour, int minute, int second) {
  hour_->setNum(hour);
  // Minutes and seconds are zero-padded to two digits but the hour is not, so 9, 5, 3 shows as
  // "9:05:03".
  minute_->setText(QString("%1").arg(minute, 2, 10, QChar('0')));
  second_->setText(QString("%1").arg(second, 2, 10, QChar('0')));
}

void TimeLabels::clear() {
  hour_->clear();
  minute_->clear();
  second_->clear();
}

QString TimeLabels::text() const {
  // An empty hour means the group was cleared, so the result is empty rather than "::".
  if (hour_->text().isEmpty()) return {};
  return hour_->text() + ":" + minute_->text() + ":" + second_->text();
}

QString ViewTitle(const QString& caption, const ProgramState& state) {
  QString title = caption;
  // The aircraft number is trimmed and added only when something remains. The file name is added
  // only when one is set.
  if (const QString number = QString::fromStdString(state.AircraftNumber).trimmed(); !number.isEmpty())
    title += " - " + number;
  if (!state.Chooser.fileName.empty()) title += " - " + QString::fromStdString(state.Chooser.fileName);
  return title;
}

LogWindow::LogWindow(AppContext& context, const QString& objectName, const QString& caption)
    : context_(context), shownFile_(context.state.Chooser.path()) {
  setObjectName(objectName);
  setWindowTitle(ViewTitle(caption, context.state));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  // The note stays hidden until setLogShown is called with shown false.
  emptyNote_ = NamedLabel("lblNoLog", QString(), central);
  emptyNote_->setWordWrap(true);
  MakeValueLabel(emptyNote_);
  emptyNote_->hide();
  outer->addWidget(emptyNote_);
  // The content scrolls inside the window when the screen is too small for all of it.
  auto* content = new QWidget;
  body_ = new QVBoxLayout(content);
  body_->setContentsMargins(0, 0, 0, 0);
  buttons_ = new QHBoxLayout;
  // The stretch factor 1 gives the scroll area all spare height, which keeps the button bar at the
  // bottom.
  outer->addWidget(ScrollWhenTooLarge(content), 1);
  outer->addLayout(buttons_);
  setCentralWidget(central);
}

void LogWindow::addMenus(const QString& fileEntry, std::function<LoadResult()> write, const QString& printEntry,
                         std::function<void(ReportSink&)> describe, const QString& printed, CsvExport csv) {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  QAction* writeAction =
      file->addAction(fileEntry, this, [this, write = std::move(write)] { WriteTextFile(context_, write); });
  writeAction->setObjectName("mnuCreateAscii");
  // The output list starts with the write action, and the CSV and print actions are appended after
  // it.
  outputActions_ = {writeAction};
  if (csv == CsvExport::OfShownFile) {
    QAction* csvAction = file->addAction("Export &CSV...", this, [this] { exportCsv(); });
    csvAction->setObjectName("mnuExportCsv");
    outputActions_.push_back(csvAction);
  }
  QMenu* printMenu = menuBar()->addMenu("&Print");
  printMenu->setObjectName("mnuPrint");
  QAction* printAction =
      printMenu->addAction(printEntry, this, [this, describe = std::move(describe), printed = printed.toStdString()] {
        PrintReport(context_, describe, printed);
      });
  printAction->setObjectName("mnuPrintLog");
  outputActions_.push_back(printAction);
}

void LogWindow::exportCsv() {
  std::filesystem::path suggested = shownFile_;
  // The old extension, without its dot, joins the stem before ".csv", so "flight.dat" suggests
  // "flight-dat.csv".
  suggested.replace_filename(shownFile_.stem().string() + "-" + shownFile_.extension().string().substr(1) + ".csv");
  const auto target = context_.chooseSaveFile(this, "Export CSV", "CSV files (*.csv)", suggested);
  // If the save dialog is cancelled, nothing is written and no message is shown.
  if (!target) return;
  LoadResult result;
  {
    BusyScope busy(*context_.dialogs);
    result = WriteLogFileCsv(shownFile_, *target);
  }
  if (!result) {
    context_.dialogs->message(result.message, DialogButtons::Ok, DialogIcon::Critical);
    return;
  }
  context_.dialogs->message("File Generated\n" + target->string());
}

QAction* LogWindow::addViewEntry(const QString& entry, const QString& objectName, std::function<void()> run,
                                 bool needsLog) {
  // The View menu is created on the first call and found again by its object name on later calls.
  QMenu* view = menuBar()->findChild<QMenu*>("mnuView");
  if (!view) {
    view = menuBar()->addMenu("&View");
    view->setObjectName("mnuView");
  }
  QAction* action = view->addAction(entry, this, std::move(run));
  action->setObjectName(objectName);
  // Only entries that need a log join the output list, so setLogShown(false) leaves the others
  // enabled.
  if (needsLog) outputActions_.push_back(action);
  return action;
}

QPushButton* LogWindow::addButton(const QString& objectName, const QString& caption,
                                  std::function<void()> onClick) {
  auto* button = new QPushButton(caption, centralWidget());
  button->setObjectName(objectName);
  // Passing `this` as the context object ties the handler's lifetime to this window.
  connect(button, &QPushButton::clicked, this, std::move(onClick));
  buttons_->addWidget(button);
  return button;
}

void LogWindow::addExitButton() {
  addButton("cmdExit", "E&xit", [this] { close(); });
}

QComboBox* LogWindow::addLogSelector() {
  auto* label = new QLabel("Select Log Number", centralWidget());
  auto* selector = new QComboBox(centralWidget());
  selector->setObjectName("cboLogNumber");
  selector->setMinimumContentsLength(3);
  label->setBuddy(selector);
  buttons_->addWidget(label);
  buttons_->addWidget(selector);
  buttons_->addStretch();
  return selector;
}

QLabel* LogWindow::valueLabel(const QString& objectName, int digits) {
  auto* label = MakeValueLabel(new ValueLabel(digits));
  label->setObjectName(objectName);
  // This marker is what clearValues checks, so captions built as plain QLabels are never cleared.
  label->setProperty(kValueProperty, true);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

QLabel* LogWindow::addValueRow(QGridLayout* grid, int row, const QString& caption,
                               const QString& valueName, int column) {
  grid->addWidget(new QLabel(caption), row, column);
  QLabel* value = valueLabel(valueName);
  grid->addWidget(value, row, column + 1);
  return value;
}

void LogWindow::addTimeRow(QGridLayout* grid, int row, const QString& caption, const QString& timeName) {
  grid->addWidget(new QLabel(caption), row, 0);
  grid->addWidget(new TimeLabels(timeName), row, 1);
}

void LogWindow::clearValues() {
  for (QLabel* label : findChildren<QLabel*>())
    if (label->property(kValueProperty).toBool()) label->clear();
  // Time groups are cleared as whole units, separately from the marked labels.
  for (TimeLabels* time : findChildren<TimeLabels*>()) time->clear();
}

void LogWindow::setLogShown(bool shown, const QString& whyEmpty) {
  // The output actions follow `shown`, and the note text is visible only when there is no log.
  for (QAction* action : outputActions_) action->setEnabled(shown);
  emptyNote_->setText(whyEmpty);
  emptyNote_->setVisible(!shown);
}

void LogWindow::closeForOtherView() {
  // The flag must be set before close(), because closeEvent reads it to decide whether to show the
  // HUSK menu.
  toOtherView_ = true;
  close();
}

void LogWindow::closeEvent(QCloseEvent* event) {
  // Every way out of a view but a move to another view returns to the HUSK menu, so the
  // crew are never left without a menu on screen.
  if (!toOtherView_) context_.showHuskMenu();
  event->accept();
}

void FillLogSelector(QComboBox* selector, int count, int number) {
  // Signals are blocked so that refilling and reselecting do not trigger the selector's change
  // handlers.
  const QSignalBlocker block(selector);
  selector->clear();
  for (int n = 1; n <= count; ++n) selector->addItem(QString::number(n));
  // The items are "1" .. count, and log `number` sits at index number-1. For example, count 4 and
  // number 2 select index 1, while count 0 leaves nothing selected (index -1).
  selector->setCurrentIndex(count >= 1 ? number - 1 : -1);
}

}  // namespace tavo::ui
