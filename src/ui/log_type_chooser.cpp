/*
 * Lets the user choose the log type to display before the display form opens. An option press
 * stores its index in SelectedLogType; OK opens the displayFromFile hook when a type was chosen
 * and otherwise brings the HUSK menu back.
 */
#include "ui/log_type_chooser.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/form_targets.h"
#include "ui/log_type_options.h"
#include "ui/window_rules.h"

namespace tavo {

FrmSeldp::FrmSeldp(AppContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("FrmSeldp");
  setWindowTitle("Select Logs");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("SELECT TYPE OF LOG TO DISPLAY", this);
  heading->setObjectName("Label1");
  layout->addWidget(heading);

  QButtonGroup* group = AddLogTypeOptions(this, layout);
  connect(group, &QButtonGroup::idClicked, this, [this](int index) {
    // The stored value is the option's index, not a character code like the link choosers use.
    context_.state.SelectedLogType = static_cast<std::int16_t>(index);
    chosen_ = true;
  });

  auto* ok = new QPushButton("&Ok", this);
  ok->setObjectName("Command1");
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  MakeChooserKeys(this, ok);
  connect(ok, &QPushButton::clicked, this, &FrmSeldp::confirm);
}

void FrmSeldp::confirm() {
  // Set before close() so that closeEvent does not show the HUSK menu a second time.
  confirmed_ = true;
  // Without a choice, or with no display hook, the HUSK menu comes back so that a window stays
  // open.
  if (!chosen_ || !OpenTarget(context_, context_.forms.displayFromFile, "Display Logs"))
    context_.showHuskMenu();
  close();
}

void FrmSeldp::closeEvent(QCloseEvent* event) {
  // Closing the window is "&Ok" without a choice: back to the HUSK main menu.
  if (!confirmed_) context_.showHuskMenu();
  event->accept();
}

}  // namespace tavo
