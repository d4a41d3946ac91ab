/*
 * Runs an upload of the chosen log type to the TAVO. FrmSelUp enables Start Upload once an option
 * is pressed; upload() disables all three buttons and runs UploadLog inside a synchronous link
 * session. running_ keeps the window open during that time. An upload with status Ran shows the
 * HUSK menu and closes; any other outcome makes the user choose again.
 */
#include "ui/link/frm_upload.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/link/upload_session.h"
#include "ui/link/frm_sel_up.h"
#include "ui/link/link_run.h"
#include "ui/named_widgets.h"
#include "ui/show_modal.h"
#include "ui/window_rules.h"

namespace tavo {

FrmUpload::FrmUpload(AppContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("FrmUpload");
  setAttribute(Qt::WA_DeleteOnClose);
  const std::string aircraft = context_.state.AircraftName;
  setWindowTitle(aircraft.empty() ? QString("Upload Logs") : QString("Upload Logs - %1").arg(aircraft.c_str()));

  auto* layout = new QVBoxLayout(this);
  auto* heading = NamedLabel("Label1", "UPLOAD DATA TO TAVO", this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(MakeHeading(heading));
  select_ = NamedButton("Command1", "&Select Log To Upload", this);
  start_ = NamedButton("st_upload", "Start &Upload", this);
  exit_ = NamedButton("Command3", "E&xit", this);
  for (QPushButton* button : {select_, start_, exit_}) layout->addWidget(button);
  // Start stays off until an option in FrmSelUp is pressed.
  start_->setEnabled(false);

  connect(select_, &QPushButton::clicked, this, [this] {
    ShowModalThen(new FrmSelUp(context_, this, [this] { start_->setEnabled(true); }), nullptr);
  });
  connect(start_, &QPushButton::clicked, this, &FrmUpload::upload);
  connect(exit_, &QPushButton::clicked, this, &QWidget::close);
}

FrmUpload* FrmUpload::open(AppContext& context) {
  auto* form = new FrmUpload(context);
  ShowOver(form);
  return form;
}

void FrmUpload::upload() {
  for (QPushButton* button : {select_, start_, exit_}) button->setEnabled(false);
  // Read by closeEvent while the session's waits let close requests arrive.
  running_ = true;
  UploadOutcome outcome;
  // When RunOnLink cannot open a session, outcome keeps its default value and the screen stays
  // open.
  RunOnLink(context_, *context_.dialogs, [&](LinkSession& session) { outcome = UploadLog(session); });
  running_ = false;
  if (outcome.status == UploadStatus::Ran) {
    finished_ = true;
    context_.showHuskMenu();
    close();
    return;
  }
  // Refused, cancelled or declined for another aircraft: another upload needs a new choice.
  select_->setEnabled(true);
  exit_->setEnabled(true);
}

void FrmUpload::closeEvent(QCloseEvent* event) {
  if (running_) {  // the upload ends by itself; the form closes after it
    event->ignore();
    return;
  }
  // finished_ is set only after a successful run, which has already shown the HUSK menu.
  if (!finished_) context_.showHuskMenu();
  event->accept();
}

}  // namespace tavo
