#include "ui/edit/edit_window.h"

#include <QCloseEvent>

#include "core/logs/common/entry_rules.h"
#include "core/logs/common/upload_file.h"
#include "ui/window_rules.h"

namespace tavo::ui {
namespace {

// A form that took another's place grows, where the screen allows, until its boxes need no
// scrolling (the setup sheets differ in height), staying inside the screen.
void GrowToContent(QWidget* form) {
  const QSize wanted = form->sizeHint().expandedTo(form->size()).boundedTo(LargestFormSize(form));
  if (wanted == form->size()) return;
  form->resize(wanted);
  const QRect area = FormArea(form);
  const QRect frame = form->frameGeometry();
  form->move(form->pos() + QPoint(std::min(0, area.right() - frame.right()), std::min(0, area.bottom() - frame.bottom())));
}

}  // namespace

EditWindow::EditWindow(AppContext& context, const QString& objectName, const QString& caption)
    : LogWindow(context, objectName, caption), boxes_(new EntryBoxes(this, *context.dialogs)) {
  // A new log has no file yet: the title says so instead of naming the last file chosen.
  if (context.state.CreateNewLog != 0) {
    QString title = caption;
    if (const QString number = QString::fromStdString(context.state.AircraftNumber).trimmed(); !number.isEmpty())
      title += " - " + number;
    setWindowTitle(title + " - new log");
  }
}

void EditWindow::addEditMenus(const QString& fileEntry, std::function<LoadResult()> write, const QString& printEntry,
                              std::function<void(ReportSink&)> describe, const QString& printed) {
  addMenus(
      fileEntry,
      [this, write = std::move(write)] {
        boxes_->checkFocusedBox();
        return write();
      },
      printEntry,
      [this, describe = std::move(describe)](ReportSink& sink) {
        boxes_->checkFocusedBox();
        describe(sink);
      },
      printed, CsvExport::None);
}

void EditWindow::addMoveButton(const QString& objectName, const QString& caption, std::function<QWidget*()> open) {
  addButton(objectName, caption, [this, open = std::move(open)] {
    if (!boxes_->checkFocusedBox()) return;
    GrowToContent(open());
    closeForOtherView();
  });
}

void EditWindow::closeEvent(QCloseEvent* event) {
  if (!closingForOtherView() && !mayLeave()) {
    event->ignore();
    return;
  }
  LogWindow::closeEvent(event);
}

bool EditWindow::mayLeave() {
  Dialogs& dialogs = *context_.dialogs;
  if (!boxes_->checkFocusedBox()) return false;
  if (!DateAllowsLeaving(editedDate(), dialogs)) return false;
  // The title names the aircraft and the log whose upload file a Yes replaces.
  switch (dialogs.message(kSaveQuestion, DialogButtons::YesNoCancel, DialogIcon::Question,
                          windowTitle().toUtf8().toStdString())) {
    case DialogAnswer::Yes: {
      FileWriteResult written;
      {
        BusyScope busy(dialogs);
        written = save();
      }
      if (!written) {
        dialogs.message(UploadWriteFailureMessage(written), DialogButtons::Ok, DialogIcon::Critical);
        return false;
      }
      return true;
    }
    case DialogAnswer::No: return true;
    default: return false;
  }
}

}  // namespace tavo::ui
