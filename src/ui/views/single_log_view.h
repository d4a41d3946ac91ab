#pragma once
// A view of one log of a flight log file (exceedance, trend, fault): the current log's
// rows and a "Select Log Number" drop-down that loads another log of the same file.

#include "ui/views/log_window.h"

namespace tavo::ui {

class SingleLogView : public LogWindow {
 public:
  struct LogAccess {
    const char* kind;  // the log type in lower case, for the empty view's note
    std::filesystem::path ProgramState::*path;
    std::int16_t ProgramState::*count;
    std::int16_t ProgramState::*number;
    LoadResult (*load)(AppContext& context);
  };

  SingleLogView(AppContext& context, const QString& objectName, const QString& caption, LogAccess access);

 protected:
  // Call at the end of the derived constructor: fills the rows and the drop-down.
  void refresh();
  // Writes the current record into the rows; `hasLog` is false when the file holds none.
  virtual void fill(bool hasLog) = 0;
  int logNumber() const { return context_.state.*access_.number; }
  QLabel* value(const QString& name) const { return findChild<QLabel*>(name); }

 private:
  void select(int number);
  LogAccess access_;
  QComboBox* selector_;
};

}  // namespace tavo::ui
