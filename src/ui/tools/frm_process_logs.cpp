/*
 * Builds the Select File To Display chooser. It has a list of ready mounted volumes, a directory
 * list, a file list filtered by the selected log type's pattern, and labels for the directory,
 * pattern and chosen file. The chosen directory and file name live in context_.state.Chooser:
 * setDirectory and chooseFile write there first, and the lists and labels follow. Every show
 * reapplies the log type's row and start directory. Ok passes the state to OpenChosenLogFile,
 * which calls back DisplayChosenLogFile. A close without a successful Ok returns to the menu the
 * chooser came from.
 */
#include "ui/tools/frm_process_logs.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStorageInfo>


#include "core/tools/log_file_chooser.h"
#include "ui/views/log_display.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

FrmProcessLogs::FrmProcessLogs(AppContext& context) : context_(context) {
  setObjectName("FrmProcess_logs");
  setWindowTitle("Select File To Display");
  setAttribute(Qt::WA_DeleteOnClose);

  drives_ = new QComboBox(this);
  drives_->setObjectName("Drive1");
  // Only valid, ready volumes are offered. Their root paths are what activating an entry passes to
  // setDirectory.
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) drives_->addItem(volume.rootPath());
  dirs_ = new QListWidget(this);
  dirs_->setObjectName("Dir1");
  files_ = new QListWidget(this);
  files_->setObjectName("File1");
  dirPath_ = new QLabel(this);
  dirPath_->setObjectName("lblDirectory");
  dirPath_->setWordWrap(true);
  pattern_ = new QLabel(this);
  pattern_->setObjectName("lblPattern");
  selected_ = new QLabel(this);
  selected_->setObjectName("lblSelectedFile");
  selected_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  selected_->setWordWrap(true);
  auto* okButton = new QPushButton("&Ok", this);
  okButton->setObjectName("Command3");
  auto* exitButton = new QPushButton("E&xit", this);
  exitButton->setObjectName("Command1");

  auto* grid = new QGridLayout(this);
  grid->addWidget(drives_, 0, 0);
  grid->addWidget(dirPath_, 1, 0);
  grid->addWidget(dirs_, 2, 0);
  // The file list spans rows 0 to 2 of column 1, beside the drive list, path label and directory
  // list.
  grid->addWidget(files_, 0, 1, 3, 1);
  grid->setRowStretch(2, 1);
  auto* patternRow = new QHBoxLayout;
  patternRow->addWidget(new QLabel("Pattern", this));
  patternRow->addWidget(pattern_, 1);
  grid->addLayout(patternRow, 3, 0, 1, 2);
  auto* selectedRow = new QHBoxLayout;
  selectedRow->addWidget(new QLabel("Selected File", this));
  selectedRow->addWidget(selected_, 1);
  grid->addLayout(selectedRow, 4, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(exitButton);
  grid->addLayout(buttons, 5, 0, 1, 2);

  connect(drives_, &QComboBox::activated, this,
          [this](int index) { setDirectory(drives_->itemText(index).toStdString()); });
  // Subdirectory names, and "..", are joined to the current directory. setDirectory's
  // weakly_canonical then removes the "..", so /logs/a joined with ".." becomes /logs.
  connect(dirs_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    setDirectory(std::filesystem::path(context_.state.Chooser.directory) / item->text().toStdString());
  });
  connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseFile(item->text()); });
  // A double click or Enter both chooses and opens the file. A name that is not listed opens
  // nothing.
  connect(files_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (chooseFile(item->text())) ok();
  });
  MakeChooserKeys(this, okButton);
  // A file picked with the arrow keys is chosen as a click chooses it, so Enter opens it.
  connect(files_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item) chooseFile(item->text());
  });
  connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
  connect(exitButton, &QPushButton::clicked, this, [this] { exit(); });
  resize(560, 360);
}

FrmProcessLogs* FrmProcessLogs::open(AppContext& context) {
  auto* form = new FrmProcessLogs(context);
  ShowOver(form);
  return form;
}

// Applied on every show, not once in the constructor, so the pattern and start directory follow
// SelectedLogType as it stands when the form appears.
void FrmProcessLogs::showEvent(QShowEvent* event) {
  applyLogType();
  QWidget::showEvent(event);
}

void FrmProcessLogs::applyLogType() {
  // An unknown log type leaves the pattern, filter and lists as they already are.
  const ChooserRow* row = FindChooserRow(context_.state.SelectedLogType);
  if (!row) return;
  filter_ = std::string(row->filter);
  pattern_->setText(QString::fromLatin1(row->filter.data(), static_cast<qsizetype>(row->filter.size())));
  // Falls back to the install directory when the row gives no start directory.
  std::filesystem::path start = ChooserStartDirectory(context_.state, *row).value_or(context_.state.InstallDir);
  // An aircraft without downloads of this type has no such directory yet: start as near as exists.
  std::error_code ec;
  // Climbs one parent at a time. It stops at an existing directory, at the root (whose parent is
  // itself) or at an empty path. is_directory reports errors through ec instead of throwing. For
  // example, C:/logs/a/b, where only C:/logs exists, ends at C:/logs.
  while (!start.empty() && !std::filesystem::is_directory(start, ec) && start != start.parent_path())
    start = start.parent_path();
  setDirectory(start);
}

void FrmProcessLogs::setDirectory(const std::filesystem::path& dir) {
  // The earlier file choice is cleared because it belonged to the old directory.
  context_.state.Chooser.directory = std::filesystem::weakly_canonical(dir);
  context_.state.Chooser.fileName.clear();
  selected_->clear();
  listDirectory();
}

void FrmProcessLogs::listDirectory() {
  const std::filesystem::path& dir = context_.state.Chooser.directory;
  dirPath_->setText(PathText(dir));
  dirs_->clear();
  files_->clear();
  QDir qdir(PathText(dir));
  // ".." is offered only when the path has a part below its root, so a drive root shows no way up.
  if (dir.has_relative_path()) dirs_->addItem("..");
  dirs_->addItems(qdir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
  // Only file names matching the log type's filter are listed. Directories are listed unfiltered,
  // and both lists are sorted ignoring case.
  for (const QString& name : qdir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (MatchesChooserFilter(filter_, name.toStdString())) files_->addItem(name);
}

// Looks the name up in File1 rather than trusting it: an unlisted name changes nothing and returns
// false. setCurrentItem re-enters here once through currentItemChanged; that second call finds the
// item already current, so no further signal follows.
bool FrmProcessLogs::chooseFile(const QString& name) {
  const auto items = files_->findItems(name, Qt::MatchExactly);
  if (items.isEmpty()) return false;
  files_->setCurrentItem(items.front());
  context_.state.Chooser.fileName = name.toStdString();
  selected_->setText(PathText(context_.state.Chooser.path()));
  return true;
}

// leaving_ is set only when the display opened, so this close skips the return to a menu. When the
// display does not open, the chooser stays open.
void FrmProcessLogs::ok() {
  const bool done = OpenChosenLogFile(context_.state, *context_.dialogs, [this](const ChooserRow& row) {
    return DisplayChosenLogFile(context_, row);
  });
  if (done) {
    leaving_ = true;
    close();
  }
}

void FrmProcessLogs::exit() {
  close();
}

void FrmProcessLogs::closeEvent(QCloseEvent* event) {
  // Exit, or the window's close box: back to the menu the chooser came from.
  if (!leaving_) {
    // A HECTM chooser goes back to the HECTM menu when one is registered; every other case goes to
    // the HUSK menu.
    if (context_.state.SelectedLogType == kHectmLogType && context_.forms.hectmMenu)
      context_.forms.hectmMenu();
    else
      context_.showHuskMenu();
  }
  event->accept();
}

}  // namespace tavo::ui
