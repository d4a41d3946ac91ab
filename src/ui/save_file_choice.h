#pragma once
// Asking where to save a file the program writes on request (a CSV export). Tests replace
// the question in the application context with an answer of their own.

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace tavo {

// The file the user chose, starting at `suggested`; nothing when the user cancels.
using SaveFileChoice = std::function<std::optional<std::filesystem::path>(
    QWidget* parent, const QString& caption, const QString& filter, const std::filesystem::path& suggested)>;

// The save dialog of the platform.
std::optional<std::filesystem::path> AskSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                                     const std::filesystem::path& suggested);

}  // namespace tavo
