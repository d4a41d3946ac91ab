/*
 * Runs a top-level window that archives an aircraft's logs to a drive, restores them from one, or
 * writes their text files there. Three radio buttons set the operation through choose, which
 * relabels the captions and refills the aircraft list: from the aircraft database for archive and
 * text export, from the chosen drive for restore. The drive list comes from context.drives with
 * the drive holding the database preselected, and a drive change refills the aircraft list only
 * while restoring. Ok hands operation, drive root, aircraft and free-space source to
 * RunArchiveOperation and closes unless told to stay open; every close shows the HUSK menu again.
 */
#include "ui/archive_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/shell/aircraft_selection.h"
#include "ui/named_widgets.h"
#include "ui/window_rules.h"

namespace tavo::ui {

// No parent plus Qt::Window makes this its own window; with WA_DeleteOnClose the object is deleted
// after closing, so the pointer returned by open is only good until then.
FrmArch::FrmArch(AppContext& context) : QWidget(nullptr, Qt::Window), context_(context) {
  setObjectName("FrmArch");
  setWindowTitle("ARCHIVE AIRCRAFT LOGS");
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeHeading(NamedLabel("Label1", "ARCHIVE OR RESTORE AIRCRAFT LOGS", this)), 0, Qt::AlignHCenter);
  const std::pair<const char*, const char*> options[] = {
      {"Option1", "&Archive Logs"}, {"Option2", "&Restore Logs"}, {"Option3", "&Generate ASCII Files"}};
  auto* optionRow = new QHBoxLayout;
  // Button k maps to operation value k+1, the numbering choose relies on when it indexes its
  // captions with the value minus one.
  for (int k = 0; k < 3; ++k) {
    auto* option = new QRadioButton(options[k].second, this);
    option->setObjectName(options[k].first);
    // The first button starts checked to match the choose(Archive) call at the end of the
    // constructor.
    option->setChecked(k == 0);
    const auto operation = static_cast<ArchiveOperation>(k + 1);
    // clicked fires only on a user action, not on the programmatic setChecked above.
    connect(option, &QRadioButton::clicked, this, [this, operation] { choose(operation); });
    optionRow->addWidget(option);
  }
  layout->addLayout(optionRow);

  operationLine1_ = NamedLabel("Label4", QString(), this);
  operationLine2_ = NamedLabel("Label2", QString(), this);
  driveCaption_ = NamedLabel("Label3", QString(), this);
  aircraft_ = new QComboBox(this);
  aircraft_->setObjectName("Combo1");
  aircraft_->setMinimumContentsLength(12);
  drives_ = new QComboBox(this);
  drives_->setObjectName("Drive1");
  drives_->setMinimumContentsLength(30);
  auto* grid = new QGridLayout;
  grid->addWidget(operationLine1_, 0, 0);
  grid->addWidget(operationLine2_, 1, 0);
  grid->addWidget(aircraft_, 1, 1);
  grid->addWidget(driveCaption_, 2, 0);
  grid->addWidget(drives_, 2, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  auto* ok = NamedButton("Command1", "&Ok", this);
  auto* cancel = NamedButton("Command2", "&Cancel", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  MakeChooserKeys(this, ok);
  connect(ok, &QPushButton::clicked, this, &FrmArch::confirm);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);

  // The drives, the one holding the aircraft database chosen.
  const std::filesystem::path databaseDrive = context_.databaseDrive(context_.state.AircraftDbRoot);
  for (const Drive& drive : context_.drives()) {
    const QString root = QString::fromStdString(drive.root.string());
    drives_->addItem(QString::fromStdString(drive.name) + "  (" + root + ")", root);
    if (drive.root == databaseDrive) drives_->setCurrentIndex(drives_->count() - 1);
  }
  // Connected after the list is filled and preselected, so the setup does not run driveChanged.
  connect(drives_, &QComboBox::currentIndexChanged, this, &FrmArch::driveChanged);
  choose(ArchiveOperation::Archive);
}

FrmArch* FrmArch::open(AppContext& context) {
  auto* form = new FrmArch(context);
  ShowOver(form);
  return form;
}

// The root is read back from the item data stored with each entry; with no drives listed the data
// is invalid and the path is empty.
std::filesystem::path FrmArch::drive() const { return drives_->currentData().toString().toStdString(); }

void FrmArch::choose(ArchiveOperation operation) {
  operation_ = operation;
  struct Captions {
    const char* line1;
    const char* line2;
    const char* drive;
  };
  static constexpr Captions kCaptions[] = {
      {"", "Archive Aircraft No.", "To Drive"},
      {"", "Restore Aircraft No.", "From Drive"},
      {"Generate ASCII Files", "for Aircraft No.", "To Drive"},
  };
  // Indexed by operation value minus one: Restore, value 2, takes the second row, with a blank
  // first line and "From Drive".
  const Captions& captions = kCaptions[static_cast<int>(operation) - 1];
  operationLine1_->setText(captions.line1);
  operationLine2_->setText(captions.line2);
  driveCaption_->setText(captions.drive);
  if (operation == ArchiveOperation::Restore)
    fillFromDrive();
  else
    fillFromDatabase();
}

void FrmArch::fillFromDatabase() {
  aircraft_->clear();
  // Trimmed so a blank-padded current number still matches a listed entry exactly.
  const QString current = QString::fromStdString(context_.state.AircraftNumber).trimmed();
  for (const auto& entry : ListAircraftDatabase(context_.state.AircraftDbRoot))
    aircraft_->addItem(QString::fromStdString(entry));
  // findText gives -1 when the current aircraft is not listed, which leaves no selection and an
  // empty current text.
  aircraft_->setCurrentIndex(aircraft_->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void FrmArch::fillFromDrive() {
  const auto archived = ListArchivedAircraft(drive());
  // An empty optional means the drive could not be read; the function returns before clearing, so
  // the list keeps what it held.
  if (!archived) {
    context_.dialogs->message(kDriveNotReadyMessage);
    return;
  }
  aircraft_->clear();
  for (const auto& name : *archived) aircraft_->addItem(QString::fromStdString(name));
  if (archived->empty())
    context_.dialogs->message(kNoArchivesMessage);
  else
    aircraft_->setCurrentIndex(0);
}

void FrmArch::driveChanged() {
  // The archive and text-export lists come from the database and do not depend on the drive.
  if (operation_ == ArchiveOperation::Restore) fillFromDrive();
}

void FrmArch::confirm() {
  // Disabled while RunArchiveOperation runs, so no second Ok, option change or drive change can
  // start meanwhile.
  setEnabled(false);
  const QByteArray aircraft = aircraft_->currentText().toUtf8();
  const ArchiveRequest request{operation_, drive(), aircraft.toStdString(), context_.freeBytes};
  const ArchiveOutcome outcome = RunArchiveOperation(context_.state, *context_.dialogs, context_.logs, request);
  setEnabled(true);
  // close runs closeEvent, which shows the HUSK menu, and WA_DeleteOnClose then deletes the form.
  if (outcome != ArchiveOutcome::StayOpen) close();
}

void FrmArch::closeEvent(QCloseEvent* event) {
  // Cancel, Ok and the window's close box all pass through here, so the menu returns on each path.
  context_.showHuskMenu();
  event->accept();
}

}  // namespace tavo::ui
