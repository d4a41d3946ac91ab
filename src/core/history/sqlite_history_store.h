#pragma once
// The history store in one SQLite file: written ahead (WAL), one transaction per import,
// its layout versioned and upgraded in place when an older file is opened.

#include <filesystem>
#include <memory>

#include "core/history/history_store.h"

namespace tavo {

// The layout version this program writes.
inline constexpr int kHistorySchemaVersion = 3;

// Opens the store at `path`, creating it when missing. Throws HistoryError when the file
// cannot be opened, is a symbolic link, or was made by a newer program.
std::unique_ptr<HistoryStore> OpenSqliteHistoryStore(const std::filesystem::path& path);

}  // namespace tavo
