#include "ui/tools/frm_hectm.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/tools/hectm_launch.h"
#include "core/tools/log_file_chooser.h"
#include "ui/named_widgets.h"
#include "ui/tools/frm_process_logs.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

QPointer<FrmHECTM> shownMenu;

// Stands in when the program runs without a launcher: nothing can be started.
class NoLauncher : public ProgramLauncher {
 public:
  bool startDetached(const std::filesystem::path&, const std::vector<std::string>&,
                     const std::filesystem::path&) override {
    return false;
  }
};

QString MessagesPath(const ProgramState& state) {
  return QString::fromStdString((state.InstallDir / kHectmMessagesName).string());
}

}  // namespace

FrmHECTM::FrmHECTM(AppContext& context) : QWidget(nullptr, Qt::Window), context_(context) {
  setObjectName("FrmHECTM");
  setWindowTitle("HECTM Menu");
  setAttribute(Qt::WA_DeleteOnClose);

  text_ = new QPlainTextEdit(this);
  text_->setObjectName("Text1");
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setMinimumSize(560, 260);
  auto* generate = NamedButton("Command1", "&Generate/Load HECTM Standard File", this);
  auto* activate = NamedButton("Command2", "&Activate Pratt and Whitney HECTM Software", this);
  auto* exit = NamedButton("Command3", "E&xit", this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_, 1);
  for (QPushButton* button : {generate, activate, exit}) layout->addWidget(button);

  connect(generate, &QPushButton::clicked, this, &FrmHECTM::chooseTrendFile);
  connect(activate, &QPushButton::clicked, this, [this] {
    NoLauncher none;
    StartHectmBatch(context_.launcher ? *context_.launcher : none, context_.driveLetters, *context_.dialogs);
  });
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

FrmHECTM* FrmHECTM::open(AppContext& context) {
  // A hidden menu is brought back (the chooser hides it); a closed one may still wait for its
  // deletion, so a new one opens.
  if (!shownMenu || shownMenu->closed_) {
    shownMenu = new FrmHECTM(context);
    ShowOver(shownMenu);
  } else {
    shownMenu->show();
    shownMenu->raise();
    shownMenu->activateWindow();
  }
  return shownMenu;
}

void FrmHECTM::chooseTrendFile() {
  context_.state.SelectedLogType = kHectmLogType;
  FrmProcessLogs::open(context_);
  hide();
}

LoadResult FrmHECTM::exportChosenTrendFile(AppContext& context) {
  NoLauncher none;
  TrendRecord& current = context.logs.trend;
  const HectmExport run =
      RunHectmExport(context.state, *context.dialogs, context.launcher ? *context.launcher : none, context.driveLetters, current);
  if (!run.standardFile) return run.standardFile;
  FrmHECTM* menu = open(context);
  menu->showNewMessages(run.program.has_value());
  return run.standardFile;
}

void FrmHECTM::showNewMessages(bool watch) {
  // This export's messages only: hectm.msg is read once now, and again only when it changes.
  text_->clear();
  shownModified_ = QDateTime();
  shownSize_ = -1;
  tooBigShown_ = false;
  if (watch) watchMessages();
  messagesMayHaveChanged();
}

void FrmHECTM::setMessages(const std::string& text) {
  // The trend software may end its lines in CR LF; the text box's line end is the line feed.
  QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  shown.remove('\r');
  if (text_->toPlainText() != shown) text_->setPlainText(shown);
}

void FrmHECTM::watchMessages() {
  if (!watcher_) {
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FrmHECTM::messagesMayHaveChanged);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FrmHECTM::messagesMayHaveChanged);
  }
  watcher_->addPath(QString::fromStdString(context_.state.InstallDir.string()));
}

void FrmHECTM::messagesMayHaveChanged() {
  const QFileInfo info(MessagesPath(context_.state));
  if (!info.exists()) return;
  if (watcher_ && !watcher_->files().contains(info.filePath())) watcher_->addPath(info.filePath());
  if (info.lastModified() == shownModified_ && info.size() == shownSize_) return;
  shownModified_ = info.lastModified();
  shownSize_ = info.size();
  // The trend software may go on writing a file that is too big: it is said once per run.
  if (tooBigShown_ && static_cast<std::uintmax_t>(info.size()) >= kHectmMessagesLimit) return;
  const HectmMessages messages = ShowHectmMessages(context_.state, *context_.dialogs);
  if (messages.state == HectmMessagesState::Shown) setMessages(messages.text);
  if (messages.state == HectmMessagesState::TooBig) tooBigShown_ = true;
}

void FrmHECTM::closeEvent(QCloseEvent* event) {
  // Exit, or the window's close box: back to the main menu.
  closed_ = true;
  context_.showMainMenu();
  event->accept();
}

}  // namespace tavo::ui
