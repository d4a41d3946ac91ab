/*
 * Shows six gauges and counters for a download from the TAVO, started with All Logs or a single
 * type picked in FrmSelect. download() runs the whole session synchronously inside RunOnLink; the
 * session's waits let the Stop button, the timer and the close box act while download() is still
 * on the stack. GaugeDialogs passes each gauge value to showGauge, which feeds DownloadProgress
 * for counts and time estimates. session_ is set only inside the session callback, and running()
 * and closeEvent depend on it. After a run, the form marks itself finished, shows the HUSK menu
 * and closes.
 */
#include "ui/link/frm_download.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/history/log_kind.h"
#include "core/link/download_session.h"
#include "core/link/link_log_types.h"
#include "ui/fleet/fleet_push_start.h"
#include "ui/link/frm_select.h"
#include "ui/link/link_run.h"
#include "ui/named_widgets.h"
#include "ui/show_modal.h"
#include "ui/window_rules.h"

namespace tavo {

namespace {

std::int64_t NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

// The download's dialogs: messages and the busy pointer go to the program's dialogs, gauge
// values to this form as well.
class FrmDownload::GaugeDialogs : public Dialogs {
 public:
  // Both references must outlive this object; download() keeps it on the stack for exactly as long
  // as RunOnLink is running.
  GaugeDialogs(Dialogs& dialogs, FrmDownload& form) : dialogs_(dialogs), form_(form) {}
  DialogAnswer message(std::string_view text, DialogButtons buttons, DialogIcon icon,
                       std::string_view title) override {
    return dialogs_.message(text, buttons, icon, title);
  }
  void setBusy(bool busy) override { dialogs_.setBusy(busy); }
  void setProgress(std::string_view gauge, double percent) override {
    // The form's gauge updates first, then the program-wide dialogs receive the same value.
    form_.showGauge(gauge, percent);
    dialogs_.setProgress(gauge, percent);
  }

 private:
  Dialogs& dialogs_;
  FrmDownload& form_;
};

FrmDownload::FrmDownload(AppContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("FrmDownload");
  setAttribute(Qt::WA_DeleteOnClose);
  const std::string aircraft = context_.state.AircraftName;
  setWindowTitle(aircraft.empty() ? QString("Download Logs") : QString("Download Logs - %1").arg(aircraft.c_str()));

  auto* layout = new QVBoxLayout(this);
  auto* heading = NamedLabel("Label1", "DOWNLOAD LOGS FROM TAVO", this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(MakeHeading(heading));
  layout->addWidget(NamedLabel("Label2", "Communication Status", this));

  auto* grid = new QGridLayout;
  const auto types = LinkLogTypes();
  // The 6 rows match the size of gauges_ and counts_; row order also indexes LinkLogTypes, so
  // gauge names and captions stay in step.
  for (int row = 0; row < 6; ++row) {
    // The gauges run in download order, which is the log kinds' order.
    const std::string_view caption = LogKinds()[row].title;
    grid->addWidget(new QLabel(QString::fromUtf8(caption.data(), static_cast<int>(caption.size())), this), row, 0);
    auto* gauge = new QProgressBar(this);
    // showGauge finds a gauge by comparing this object name with the gauge name that the session
    // reports.
    gauge->setObjectName(QString::fromUtf8(types[row].gauge.data(), static_cast<int>(types[row].gauge.size())));
    gauge->setRange(0, 100);
    gauge->setTextVisible(false);
    gauge->setMinimumWidth(320);
    grid->addWidget(gauge, row, 1);
    grid->addWidget(new QLabel("100%", this), row, 2);
    auto* count = new QLabel(this);
    // The counter's name is the gauge's name with "_gauge" changed to "_count"; replace() acts on
    // a copy of the returned name.
    count->setObjectName(gauge->objectName().replace("_gauge", "_count"));
    // The width fits the widest expected text "100 / 100" plus 8 pixels, so the column does not
    // jump as the counts grow.
    count->setMinimumWidth(count->fontMetrics().horizontalAdvance("100 / 100") + 8);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(count, row, 3);
    gauges_[row] = gauge;
    counts_[row] = count;
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  auto* times = new QHBoxLayout;
  elapsed_ = NamedLabel("lblElapsed", QString(), this);
  left_ = NamedLabel("lblTimeLeft", QString(), this);
  times->addWidget(elapsed_);
  times->addStretch();
  times->addWidget(left_);
  layout->addLayout(times);

  keepLogs_ = new QCheckBox("Do &NOT Erase Logs in TAVO", this);
  keepLogs_->setObjectName("Check1");
  layout->addWidget(keepLogs_);

  auto* buttons = new QGridLayout;
  all_ = NamedButton("Command1", "&All Logs", this);
  select_ = NamedButton("Command2", "&Select Specific Logs", this);
  download_ = NamedButton("CmdDownload", "&Download Logs", this);
  stop_ = NamedButton("CmdStop", "S&top", this);
  exit_ = NamedButton("Command3", "E&xit", this);
  buttons->addWidget(all_, 0, 0);
  buttons->addWidget(select_, 0, 1);
  buttons->addWidget(download_, 1, 0);
  buttons->addWidget(stop_, 1, 1);
  buttons->addWidget(exit_, 2, 0, 1, 2);
  layout->addLayout(buttons);

  // The form opens.
  keepLogs_->setChecked(false);
  // Only user level 3 sees the keep-logs box; everyone else always downloads with DoNotEraseFlag
  // 0.
  keepLogs_->setVisible(context_.state.CurrentUserLevel == 3);
  context_.link.DoNotEraseFlag = 0;
  // Download stays off until All Logs or a confirmed selection in FrmSelect sets a type.
  download_->setEnabled(false);
  stop_->setEnabled(false);

  connect(keepLogs_, &QCheckBox::toggled, this,
          [this](bool ticked) { context_.link.DoNotEraseFlag = ticked ? 1 : 0; });
  connect(all_, &QPushButton::clicked, this, [this] {
    context_.link.TypeCode = kAllLogs;
    download_->setEnabled(true);
  });
  connect(select_, &QPushButton::clicked, this, [this] {
    // FrmSelect reports through its callback whether a type was chosen; closing it without OK
    // leaves the button as it was.
    ShowModalThen(new FrmSelect(context_, this, [this](bool chosen) { download_->setEnabled(chosen); }), nullptr);
  });
  connect(download_, &QPushButton::clicked, this, &FrmDownload::download);
  connect(stop_, &QPushButton::clicked, this, [this] {
    // session_ is null outside a download, so a stray click changes only the button and the label.
    if (session_) session_->requestStop();
    stop_->setEnabled(false);
    left_->setText("Stopping...");
  });
  connect(exit_, &QPushButton::clicked, this, &QWidget::close);

  clock_ = new QTimer(this);
  // The one-second tick keeps the elapsed time moving between gauge updates.
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, &FrmDownload::showTimes);
}

FrmDownload* FrmDownload::open(AppContext& context) {
  auto* form = new FrmDownload(context);
  ShowOver(form);
  return form;
}

void FrmDownload::setButtonsEnabled(bool enabled) {
  for (QWidget* control : {static_cast<QWidget*>(all_), static_cast<QWidget*>(select_),
                           static_cast<QWidget*>(exit_), static_cast<QWidget*>(download_),
                           static_cast<QWidget*>(keepLogs_)})
    control->setEnabled(enabled);
}

void FrmDownload::download() {
  // TypeCode is either kAllLogs or a character code such as '2' from FrmSelect; the session
  // receives it as one byte.
  const auto selection = static_cast<std::uint8_t>(context_.link.TypeCode);
  setButtonsEnabled(false);
  GaugeDialogs dialogs(*context_.dialogs, *this);
  // The start time is taken before the port is opened, so the elapsed time includes the link
  // setup.
  progress_ = std::make_unique<DownloadProgress>(selection, context_.linkPace, NowMs());
  const bool ran = RunOnLink(context_, dialogs, [&](LinkSession& session) {
    // The pointer is valid only inside this callback; it is cleared before the callback returns,
    // so running() is true only during DownloadLogs.
    session_ = &session;
    stop_->setEnabled(true);
    clock_->start();
    showTimes();
    DownloadLogs(session, selection);
    // The fleet push starts before the clock stops and is skipped when no fleet server is set.
    ui::StartFleetPush(context_);
    clock_->stop();
    session_ = nullptr;
  });
  stop_->setEnabled(false);
  keepLogs_->setChecked(false);  // DownloadLogs has cleared DoNotEraseFlag
  // No session ran (no port, or it would not open); the controls come back, but Download needs a
  // fresh choice.
  if (!ran) {
    setButtonsEnabled(true);
    download_->setEnabled(false);
    return;
  }
  // finished_ stops closeEvent from showing the HUSK menu a second time.
  finished_ = true;
  context_.showHuskMenu();
  close();
}

void FrmDownload::showGauge(std::string_view gauge, double percent) {
  // The first gauge values come once the count query has ended: the unit's counts are known.
  if (progress_ && !progress_->planned()) progress_->plan(context_.link.LogCounts);
  for (std::size_t t = 0; t < gauges_.size(); ++t) {
    if (gauges_[t]->objectName().toStdString() != gauge) continue;
    // Rounds to the nearest whole percent; for example 49.5 becomes 50.
    gauges_[t]->setValue(static_cast<int>(percent + 0.5));
  }
  if (!progress_) return;
  progress_->update(gauge, percent);
  for (std::size_t t = 0; t < counts_.size(); ++t) {
    // asked(t) is empty until that type's count is known, and the counter stays blank until then.
    const auto asked = progress_->asked(t);
    counts_[t]->setText(asked ? QString("%1 / %2").arg(progress_->received(t)).arg(*asked) : QString());
  }
  showTimes();
}

void FrmDownload::showTimes() {
  if (!progress_) return;
  const std::int64_t now = NowMs();
  elapsed_->setText(QString("Elapsed %1").arg(FormatDuration(progress_->elapsedMs(now)).c_str()));
  // After a stop request the time-left label keeps "Stopping..." and is not replaced with an
  // estimate.
  if (session_ && session_->stopRequested()) return;
  const auto left = progress_->leftMs(now);
  left_->setText(left ? QString("Time left about %1").arg(FormatDuration(*left).c_str())
                      : QString("Asking the TAVO for its log counts..."));
}

void FrmDownload::closeEvent(QCloseEvent* event) {
  // The event is ignored; download() reaches its own close() once RunOnLink returns, because
  // RunOnLink returns true whenever the session ran.
  if (running()) {
    // Closing the window while the download runs stops it; the form closes when it has ended.
    session_->requestStop();
    stop_->setEnabled(false);
    event->ignore();
    return;
  }
  // After a finished download, download() has already shown the HUSK menu.
  if (!finished_) context_.showHuskMenu();  // "E&xit", or the close box
  event->accept();
}

}  // namespace tavo
