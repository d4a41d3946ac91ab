#pragma once
// The history store in one SQLite file: written ahead (WAL), one transaction per import,
// its layout versioned and upgraded in place when an older file is opened.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/history/history_store.h"

namespace tavo {

// The layout version this program writes.
inline constexpr int kHistorySchemaVersion = 3;

// Opens the store at `path`, creating it when missing. Throws HistoryError when the file
// cannot be opened, is a symbolic link, or was made by a newer program.
std::unique_ptr<HistoryStore> OpenSqliteHistoryStore(const std::filesystem::path& path);

// SQLite's file system that keeps a database in memory; a name starting with "/" is one
// database for every connection of the process that opens it, kept while one is open.
inline constexpr std::string_view kMemoryHistoryVfs = "memdb";

// Opens the store kept in this process's memory under `name` (empty at its first open), with
// the same layout and queries as a file. Throws HistoryError when it cannot be opened.
std::unique_ptr<HistoryStore> OpenMemoryHistoryStore(const std::string& name);

}  // namespace tavo
