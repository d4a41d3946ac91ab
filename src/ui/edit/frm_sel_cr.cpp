/*
 * Asks which log to modify and whether to start a new one, keeping both answers in the shared
 * program state (SelectedLogType, CreateNewLog) rather than in the form. The constructor clears
 * them, the radio buttons and check box write them as they are clicked, and "&Ok" reads them back
 * to choose a new log's first edit form, the file chooser or the HUSK main menu. Closing without
 * "&Ok" also returns to the HUSK menu, and confirm marks the form as answered before it closes.
 */
#include "ui/edit/frm_sel_cr.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/logs/cumulative/new_cumulative_log.h"
#include "core/logs/setup/new_setup_log.h"
#include "ui/edit/cumulative_edit.h"
#include "ui/edit/setup_edit.h"
#include "ui/form_targets.h"
#include "ui/named_widgets.h"
#include "ui/window_rules.h"

namespace tavo::ui {

void NewCumulativeLog(AppContext& context) {
  context.logs.cumulative = NewCumulativeRecord();
  CumulativeEdit::open(context, 0);
}

// Opens sheet 1 of the setup edit, the sheet that holds the configuration change date.
void NewSetupLog(AppContext& context) {
  context.logs.setup = NewSetupRecord();
  SetupEdit::open(context, 1);
}

FrmSelCr::FrmSelCr(AppContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("FrmSelCr");
  setWindowTitle("Select Log Type");
  // The form deletes itself when closed, so the pointer open returns is valid only until then.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NamedLabel("Label1", "SELECT LOG TYPE TO MODIFY", this));

  auto* group = new QButtonGroup(this);
  auto* cumulative = new QRadioButton("&Cumulative Log", this);
  cumulative->setObjectName("Option1_0");
  auto* setup = new QRadioButton("&Setup Log", this);
  setup->setObjectName("Option1_1");
  // The ids 4 and 5 are the values written to SelectedLogType and tested by confirm; 0 means no
  // log was picked.
  group->addButton(cumulative, 4);
  group->addButton(setup, 5);
  layout->addWidget(cumulative);
  layout->addWidget(setup);
  // idClicked passes the id given in addButton, so the state follows the last button clicked.
  connect(group, &QButtonGroup::idClicked, this,
          [this](int type) { context_.state.SelectedLogType = static_cast<std::int16_t>(type); });

  layout->addWidget(NamedLabel("Label2", "OR CREATE", this));
  auto* createNew = new QCheckBox("Create &New Log", this);
  createNew->setObjectName("Check1");
  layout->addWidget(createNew);
  connect(createNew, &QCheckBox::toggled, this,
          [this](bool checked) { context_.state.CreateNewLog = checked ? 1 : 0; });

  auto* ok = NamedButton("Command1", "&Ok", this);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  MakeChooserKeys(this, ok);
  connect(ok, &QPushButton::clicked, this, &FrmSelCr::confirm);

  // Opening: nothing chosen.
  context_.state.SelectedLogType = 0;
  context_.state.CreateNewLog = 0;
}

FrmSelCr* FrmSelCr::open(AppContext& context) {
  auto* form = new FrmSelCr(context);
  ShowOver(form);
  return form;
}

void FrmSelCr::confirm() {
  // Set before close() below, so closeEvent does not show the HUSK menu a second time.
  confirmed_ = true;
  const ProgramState& state = context_.state;
  const bool createNew = state.CreateNewLog != 0;
  // The cases are tried in order: type 4 with "Create New Log" starts a new cumulative log; type 0
  // with the box checked reaches the third case and goes back to the HUSK menu; type 5 without the
  // box opens the displayFromFile chooser.
  if (state.SelectedLogType == 4 && createNew) {
    NewCumulativeLog(context_);
  } else if (state.SelectedLogType == 5 && createNew) {
    NewSetupLog(context_);
  } else if (state.SelectedLogType != 4 && state.SelectedLogType != 5) {
    context_.showHuskMenu();
  } else if (!OpenTarget(context_, context_.forms.displayFromFile, "Modify Logs")) {
    context_.showHuskMenu();
  }
  // Every branch ends here, so the form is closed and deleted after any choice.
  close();
}

void FrmSelCr::closeEvent(QCloseEvent* event) {
  // Closing the window is "&Ok" without a choice: back to the HUSK main menu.
  if (!confirmed_) context_.showHuskMenu();
  event->accept();
}

}  // namespace tavo::ui
