/*
 * Holds the log number drop-down and reload steps that single-log views share, reaching the file's
 * path, count and current number through member pointers into ProgramState. Choosing an entry
 * stores the number, loads that log and refreshes.
 */
#include "ui/views/single_log_view.h"

#include "core/logs/flight/empty_log_file.h"

namespace tavo::ui {

SingleLogView::SingleLogView(AppContext& context, const QString& objectName, const QString& caption,
                             LogAccess access)
    : LogWindow(context, objectName, caption), access_(access) {
  selector_ = addLogSelector();
  connect(selector_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index -1, from an emptied drop-down, is ignored; index 0 means log 1.
    if (index >= 0) select(index + 1);
  });
}

void SingleLogView::refresh() {
  BusyScope busy(*context_.dialogs);
  const int count = context_.state.*access_.count;
  // A count of zero or less clears the rows and shows EmptyLogFileReason's note for this log kind
  // and path.
  fill(count >= 1);
  setLogShown(count >= 1, count >= 1 ? QString()
                                     : QString::fromStdString(EmptyLogFileReason(
                                           access_.kind, context_.state.*access_.path)));
  FillLogSelector(selector_, count, logNumber());
}

void SingleLogView::select(int number) {
  ProgramState& state = context_.state;
  const std::int16_t previous = state.*access_.number;
  state.*access_.number = static_cast<std::int16_t>(number);
  // The number is stored before loading because the loader reads the log the state points at.
  if (auto result = access_.load(context_); !result) {
    // The record is unchanged: the drop-down goes back to the log still shown.
    state.*access_.number = previous;
    FillLogSelector(selector_, state.*access_.count, previous);
    context_.dialogs->message(result.message, DialogButtons::Ok, DialogIcon::Critical);
    return;
  }
  refresh();
}

}  // namespace tavo::ui
