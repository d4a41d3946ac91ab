/*
 * Builds the HUSK menu window with the current aircraft and engine, a date and time, and one
 * button per log operation. Download, display, modify, print and upload first go through
 * OpenAircraftSelection; their follow-up opens a form from the context's Forms hooks through
 * OpenTarget and hides the menu. Display instead opens the FrmSeldp log type chooser itself.
 * Archive opens its hook without an aircraft step, and leaves the menu shown. Closing the window
 * by any route hands control back to the main menu.
 */
#include "ui/husk_menu.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/aircraft_form.h"
#include "ui/form_targets.h"
#include "ui/log_type_chooser.h"
#include "ui/menu_clock.h"
#include "ui/named_widgets.h"
#include "ui/user_level_access.h"
#include "ui/window_rules.h"

namespace tavo {

FrmForm2::FrmForm2(AppContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("frmForm2");
  setWindowTitle("HUSK Main Menu");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeHeading(NamedLabel("Label1", "HUSK MAIN MENU", this)), 0, Qt::AlignHCenter);

  auto* info = new QGridLayout;
  info->addWidget(NamedLabel("Label2", "Current Aircraft No.:", this), 0, 0);
  const ProgramState& state = context_.state;
  info->addWidget(MakeValueLabel(NamedLabel("Label5", QString::fromStdString(state.AircraftNumber), this)), 0, 1);
  // Left empty here; showClock fills this label and Label4 with the date and time, finding them by
  // these object names.
  info->addWidget(NamedLabel("Label3", QString(), this), 0, 2, Qt::AlignRight);
  info->addWidget(NamedLabel("Label6", "Current Engine Type:", this), 1, 0);
  info->addWidget(MakeValueLabel(NamedLabel("Label7", QString::fromStdString(state.EngineType), this)), 1, 1);
  info->addWidget(NamedLabel("Label4", QString(), this), 1, 2, Qt::AlignRight);
  info->setColumnStretch(1, 1);
  layout->addLayout(info);

  auto* download = NamedButton("Command1", "&Download Logs", this);
  auto* display = NamedButton("Command2", "D&isplay Logs", this);
  auto* modify = NamedButton("Command3", "&Modify/Create Logs", this);
  auto* print = NamedButton("Command4", "&Print Logs", this);
  auto* upload = NamedButton("Command5", "&Upload Logs", this);
  auto* archive = NamedButton("Command8", "&Archive Aircraft Logs", this);
  auto* exit = NamedButton("Command6", "E&xit", this);
  for (QPushButton* button : {download, display, modify, print, upload, archive, exit}) layout->addWidget(button);

  using Forms = AppContext::Forms;
  // Each button passes a pointer to a Forms member, so selectAircraftThenOpen reads the hook only
  // when the follow-up runs, not when the button is connected.
  connect(download, &QPushButton::clicked, this, [this] { selectAircraftThenOpen(&Forms::download, "Download Logs"); });
  connect(display, &QPushButton::clicked, this, [this] {
    // Display sets LogEditMode to 0 and modify sets it to 1 before the aircraft step, so the
    // opened form can tell the two uses apart.
    context_.state.LogEditMode = 0;
    OpenAircraftSelection(context_, this, [this] {
      // The chooser has no parent, so WA_DeleteOnClose is what frees it when it closes.
      auto* chooser = new FrmSeldp(context_);
      chooser->setAttribute(Qt::WA_DeleteOnClose);
      ShowOver(chooser, this);
      // The menu hides only after the chooser is shown; the chooser brings the menu back with
      // showHuskMenu.
      hide();
    });
  });
  connect(modify, &QPushButton::clicked, this, [this] {
    context_.state.LogEditMode = 1;
    selectAircraftThenOpen(&Forms::modifyCreate, "Modify/Create Logs");
  });
  connect(print, &QPushButton::clicked, this, [this] { selectAircraftThenOpen(&Forms::printSelection, "Print Logs"); });
  connect(upload, &QPushButton::clicked, this, [this] { selectAircraftThenOpen(&Forms::upload, "Upload Logs"); });
  // Archive skips the aircraft step and does not hide the menu, even when its hook opens a form.
  connect(archive, &QPushButton::clicked, this, [this] { OpenTarget(context_, context_.forms.archive, "Archive Aircraft Logs"); });
  connect(exit, &QPushButton::clicked, this, &QWidget::close);

  // Loading the menu.
  context_.state.BatchOutputFlag = 0;
  // The load-time button states depend on the user level; they are set after every button exists,
  // so each one can be reached.
  ApplyLoadButtonStates(this, context_.state.CurrentUserLevel);
  showClock();
}

void FrmForm2::showClock() {
  // findChild returns null when no child has the name, so these names must match the labels made
  // in the constructor.
  findChild<QLabel*>("Label3")->setText(ClockDateText());
  findChild<QLabel*>("Label4")->setText(ClockTimeText());
}

// `target` points to a member of AppContext::Forms; context_.forms.*target reads that member when
// the lambda runs.
void FrmForm2::selectAircraftThenOpen(std::function<void()> AppContext::Forms::*target, const char* what) {
  OpenAircraftSelection(context_, this, [this, target, what] {
    // When the hook is empty, OpenTarget shows its message and the menu stays visible, so the user
    // is not left without a window.
    if (OpenTarget(context_, context_.forms.*target, what)) hide();
  });
}

// Exit is connected to close(), so the button and the close box both end up here.
void FrmForm2::closeEvent(QCloseEvent* event) {
  // "E&xit", and closing the window alike: back to the main menu.
  context_.showMainMenu();
  event->accept();
}

}  // namespace tavo
