#pragma once
// FrmHECTM, "HECTM Menu": writes the HECTM standard file of a trend file chosen in the log file
// chooser and starts the engine maker's trend software, shows the messages it leaves in
// "hectm.msg", and starts that software on its own through its batch file.

#include <QDateTime>
#include <QWidget>

#include "core/logs/common/log_file_read.h"
#include "ui/app_context.h"

class QFileSystemWatcher;
class QPlainTextEdit;

namespace tavo::ui {

class FrmHECTM : public QWidget {
 public:
  explicit FrmHECTM(AppContext& context);

  // Shows the one HECTM menu over the form in front, or brings it back.
  static FrmHECTM* open(AppContext& context);

  // The chooser's "&Ok" on a trend file: the export, then the menu again with the trend
  // software's messages.
  static LoadResult exportChosenTrendFile(AppContext& context);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void chooseTrendFile();
  void setMessages(const std::string& text);
  // After an export: "hectm.msg" as it is now; with `watch` (the trend software was started),
  // again whenever it changes.
  void showNewMessages(bool watch);
  void watchMessages();
  void messagesMayHaveChanged();

  AppContext& context_;
  QPlainTextEdit* text_;
  QFileSystemWatcher* watcher_ = nullptr;
  // hectm.msg as it was when last read
  QDateTime shownModified_;
  qint64 shownSize_ = -1;
  bool tooBigShown_ = false;  // "File Too Big" was said during this run of the trend software
  bool closed_ = false;  // closed, waiting for its deletion
};

}  // namespace tavo::ui
