#pragma once
// What the cumulative edit forms and the setup edit sheets share: their entry boxes, the
// "&File" and "&Print" menus over the record being edited, moving to another form of the
// same edit, and leaving: the day and month must be valid, then "Would you like to Save
// Log?" (Yes writes the upload file, No leaves it unwritten, Cancel stays). A save that
// fails is reported and the form stays, the edit still in memory.

#include <functional>

#include "core/files/safe_file.h"
#include "core/logs/common/log_time_stamp.h"
#include "ui/edit/entry_boxes.h"
#include "ui/views/log_window.h"

namespace tavo::ui {

inline constexpr const char* kSaveQuestion = "Would you like to Save Log?";

class EditWindow : public LogWindow {
 public:
  EditWindow(AppContext& context, const QString& objectName, const QString& caption);

 protected:
  // The date that must be valid before the edit is left.
  virtual const LogTimeStamp& editedDate() const = 0;
  // Writes the upload file.
  virtual FileWriteResult save() = 0;

  // Adds the menus; the entry in the box with the focus is checked before writing or printing.
  void addEditMenus(const QString& fileEntry, std::function<LoadResult()> write, const QString& printEntry,
                    std::function<void(ReportSink&)> describe, const QString& printed);
  // A button that checks the entry being typed, then opens the form `open` makes in this
  // form's place and closes this one.
  void addMoveButton(const QString& objectName, const QString& caption, std::function<QWidget*()> open);

  void closeEvent(QCloseEvent* event) override;

  EntryBoxes* boxes_;

 private:
  bool mayLeave();
};

}  // namespace tavo::ui
