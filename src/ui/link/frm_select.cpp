/*
 * Lets the download screen pick one log type. Each option clears all DownloadChoice flags, sets
 * its own flag and writes TypeCode. done() sees every way the dialog closes: on accept it reports
 * whether any flag is set, and otherwise it puts back the TypeCode saved at construction.
 */
#include "ui/link/frm_select.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/log_type_options.h"
#include "ui/named_widgets.h"
#include "ui/window_rules.h"

namespace tavo {

FrmSelect::FrmSelect(AppContext& context, QWidget* parent, std::function<void(bool chosen)> confirmed)
    : QDialog(parent), context_(context), confirmed_(std::move(confirmed)), typeCodeBefore_(context.link.TypeCode) {
  setObjectName("FrmSelect");
  setWindowTitle("Select Logs");
  auto* layout = new QVBoxLayout(this);
  for (const char* line : {"SELECT TYPE OF LOG TO DOWNLOAD", "FROM TAVO"}) {
    auto* heading = new QLabel(line, this);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(MakeHeading(heading));
  }
  // Flags left from an earlier selection are cleared, so OK without pressing an option reports
  // false.
  context_.link.DownloadChoice.fill(0);

  QButtonGroup* group = AddLogTypeOptions(this, layout);
  connect(group, &QButtonGroup::idClicked, this, [this](int index) {
    context_.link.DownloadChoice.fill(0);
    context_.link.DownloadChoice[static_cast<std::size_t>(index)] = 1;
    // Index 2, for example, gives the character '2'; the download sends this code as one byte.
    context_.link.TypeCode = static_cast<std::int16_t>('0' + index);
  });

  auto* ok = NamedButton("Command1", "&OK", this);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  MakeChooserKeys(this, ok);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmSelect::done(int result) {
  const auto& choice = context_.link.DownloadChoice;
  // Set when any flag is nonzero; after an option press, exactly one flag is set.
  const bool chosen = std::any_of(choice.begin(), choice.end(), [](std::int16_t flag) { return flag != 0; });
  if (result == QDialog::Accepted) {
    if (confirmed_) confirmed_(chosen);
  } else {
    // Closed without "&OK": an option pressed meanwhile must not change what the screen fetches.
    context_.link.TypeCode = typeCodeBefore_;
  }
  QDialog::done(result);
}

}  // namespace tavo
