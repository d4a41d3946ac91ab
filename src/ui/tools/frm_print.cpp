/*
 * Builds the Print Logs form. It has six check boxes for log types, a seventh box that ticks or
 * clears all six, a progress bar that stays hidden until printing reports progress, and Print and
 * Exit buttons. Print copies the six ticks into a PrintChoice, opens a printer with OpenPrinter
 * and runs PrintLogs through a PrintRunDialogs wrapper. That wrapper sends the print gauge to this
 * form's bar and adds the printer's note to the closing message. The form is disabled during the
 * run and reset afterwards, whether the run finished or threw. Closing the form shows the HUSK
 * menu again.
 */
#include "ui/tools/frm_print.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tools/print_logs.h"
#include "ui/views/open_printer.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

// Captions in creation order. Indexes 0 to 5 are the log types and match PrintChoice's slots;
// index 6 is the box that ticks all six, placed alone in row 3.
const char* const kBoxCaptions[7] = {"&Data Logs",      "&Exceedance Logs", "&Fault Logs",    "&Trend Logs",
                                     "&Cumulative Log", "&Setup Log",       "Print &All Logs"};

// The form's side of a print run: messages go to the program's dialogs, the gauge is this
// form's progress bar, shown from the first log on. The closing message says where the reports
// went only when some were printed, and says so plainly when none were.
class PrintRunDialogs : public Dialogs {
 public:
  // Holds references only. print() builds it after the printer, in the same scope, so the printer
  // it refers to is alive for the whole run.
  PrintRunDialogs(Dialogs& dialogs, QProgressBar* bar, const OpenedPrinter& printer)
      : dialogs_(dialogs), bar_(bar), printer_(printer) {}

  // Only the two closing messages are rewritten; any other text passes through unchanged. When
  // documentsStarted() is 0, the text gets a line saying nothing was printed instead of the
  // printer's note.
  DialogAnswer message(std::string_view text, DialogButtons buttons, DialogIcon icon,
                       std::string_view title) override {
    if (text != kPrintJobCompleteMessage && text != kPrintFileNotFoundMessage)
      return dialogs_.message(text, buttons, icon, title);
    const bool printed = printer_.sink->documentsStarted() > 0;
    const std::string outcome = printed ? printer_.note : std::string("\nNothing was printed.");
    return dialogs_.message(std::string(text) + outcome, buttons, icon, title);
  }
  void setBusy(bool busy) override { dialogs_.setBusy(busy); }
  // Only the print gauge moves this form's bar, and the real dialogs still receive the same value.
  // Percent is rounded to the nearest whole number: 49.5 gives 50 and 49.4 gives 49.
  void setProgress(std::string_view gauge, double percent) override {
    if (gauge != kPrintGauge) return dialogs_.setProgress(gauge, percent);
    bar_->setValue(static_cast<int>(percent + 0.5));
    bar_->show();
    dialogs_.setProgress(gauge, percent);
  }

 private:
  Dialogs& dialogs_;
  QProgressBar* bar_;
  const OpenedPrinter& printer_;
};

}  // namespace

FrmPrint::FrmPrint(AppContext& context) : context_(context) {
  setObjectName("FrmPrint");
  setWindowTitle("Print Logs");
  setAttribute(Qt::WA_DeleteOnClose);
  context_.state.BatchOutputFlag = 0;

  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("SELECT LOGS TYPES TO PRINT", this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  auto* grid = new QGridLayout;
  for (int k = 0; k < 7; ++k) {
    boxes_[k] = new QCheckBox(kBoxCaptions[k], this);
    boxes_[k]->setObjectName(QString("Check1_%1").arg(k));
    // The six log boxes fill three rows and two columns, column by column, so k = 4 lands in row
    // 1, column 1. The seventh box sits in row 3, column 0.
    grid->addWidget(boxes_[k], k < 6 ? k % 3 : 3, k < 6 ? k / 3 : 0);
  }
  layout->addLayout(grid);
  // Connected to clicked rather than toggled, so only a click on the all box ticks or clears the
  // six. Unticking one of the six later leaves the all box as it is.
  connect(boxes_[6], &QCheckBox::clicked, this, [this](bool checked) {
    for (int k = 0; k < 6; ++k) boxes_[k]->setChecked(checked);
  });
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 100);
  // Its place is kept while hidden: showing it must not grow the form or move the buttons.
  QSizePolicy keepPlace = progress_->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  progress_->setSizePolicy(keepPlace);
  progress_->hide();
  layout->addWidget(progress_);
  auto* buttons = new QHBoxLayout;
  auto* printButton = new QPushButton("&Print", this);
  printButton->setObjectName("Command2");
  auto* exitButton = new QPushButton("E&xit", this);
  exitButton->setObjectName("Command1");
  buttons->addStretch();
  buttons->addWidget(printButton);
  buttons->addWidget(exitButton);
  layout->addLayout(buttons);
  MakeChooserKeys(this, printButton);
  connect(printButton, &QPushButton::clicked, this, [this] { print(); });
  connect(exitButton, &QPushButton::clicked, this, [this] { close(); });
}

FrmPrint* FrmPrint::open(AppContext& context) {
  auto* form = new FrmPrint(context);
  ShowOver(form);
  return form;
}

void FrmPrint::print() {
  // Slot k of the choice mirrors box k. The all box is not read, because clicking it has already
  // set the six.
  PrintChoice choice{};
  for (int k = 0; k < 6; ++k) choice[k] = boxes_[k]->isChecked();
  // The boxes and buttons take no input while the run is in progress.
  setEnabled(false);
  try {
    // OpenPrinter and PrintLogs may throw. Any std::exception is shown as a critical message, and
    // the cleanup below still runs.
    OpenedPrinter printer = OpenPrinter(context_);
    PrintRunDialogs dialogs(*context_.dialogs, progress_, printer);
    // The bar starts at 0 but stays hidden until the first gauge update shows it.
    progress_->setValue(0);
    PrintLogs(context_.state, dialogs, context_.logs, *printer.sink, choice);
  } catch (const std::exception& error) {
    context_.dialogs->message(error.what(), DialogButtons::Ok, DialogIcon::Critical);
  }
  // Hidden and unticked after every run, failed or not, so the next run starts from a cleared
  // form.
  progress_->hide();
  for (QCheckBox* box : boxes_) box->setChecked(false);
  setEnabled(true);
}

// Any close, by Exit or by the window's close box, returns to the HUSK menu; WA_DeleteOnClose then
// deletes the form.
void FrmPrint::closeEvent(QCloseEvent* event) {
  context_.showHuskMenu();
  event->accept();
}

}  // namespace tavo::ui
