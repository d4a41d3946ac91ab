/*
 * Asks the platform's save dialog for a path, starting at the suggested file, and turns a cancel,
 * which comes back as an empty string, into no path.
 */
#include "ui/save_file_choice.h"

#include <QFileDialog>

namespace tavo {

std::optional<std::filesystem::path> AskSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                                     const std::filesystem::path& suggested) {
  const QString chosen =
      QFileDialog::getSaveFileName(parent, caption, QString::fromStdString(suggested.string()), filter);
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

}  // namespace tavo
