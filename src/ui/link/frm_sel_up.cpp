/*
 * Offers the two upload log types as radio options. Pressing one writes its character code to
 * TypeCode and calls `chosen`, so the upload screen can enable its start button before OK is
 * pressed.
 */
#include "ui/link/frm_sel_up.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/named_widgets.h"
#include "ui/window_rules.h"

namespace tavo {

FrmSelUp::FrmSelUp(AppContext& context, QWidget* parent, std::function<void()> chosen)
    : QDialog(parent), context_(context) {
  setObjectName("FrmSelUp");
  setWindowTitle("Select Upload File");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("SELECT UPLOAD LOG TYPE", this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(MakeHeading(heading));
  // TypeCode stays 0 until an option is pressed.
  context_.link.TypeCode = 0;

  auto* group = new QButtonGroup(this);
  const char* captions[] = {"&Cumulative Log", "&Setup Log"};
  for (int index = 0; index < 2; ++index) {
    auto* option = new QRadioButton(captions[index], this);
    option->setObjectName(QString("Option1_%1").arg(index));
    group->addButton(option, index);
    layout->addWidget(option);
  }
  connect(group, &QButtonGroup::idClicked, this, [this, chosen = std::move(chosen)](int index) {
    // Index 0 gives '4' and index 1 gives '5', as character codes.
    context_.link.TypeCode = static_cast<std::int16_t>('4' + index);
    // `chosen` may be empty; TypeCode is set either way.
    if (chosen) chosen();
  });

  auto* ok = NamedButton("Command1", "&Ok", this);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  MakeChooserKeys(this, ok);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tavo
