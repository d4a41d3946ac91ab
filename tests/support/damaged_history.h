#pragma once
// Rows that no program of ours writes, put into a log history store as damage would: copies of
// one stored record of `kind` with an unknown kind (77), 2 bytes, its bytes typed as text, and
// `hugeBytes` zero bytes.

#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/history/log_kind.h"

namespace tavo::test {

inline bool AddDamagedHistoryRows(const std::filesystem::path& store, LogKind kind, std::size_t hugeBytes) {
  sqlite3* db = nullptr;
  bool done = sqlite3_open(store.c_str(), &db) == SQLITE_OK;
  const std::string copy = "INSERT INTO record (aircraft_id, kind, digest, recorded_at, source_id, bytes) SELECT aircraft_id, ";
  const std::string from = " FROM record WHERE kind = " + std::to_string(static_cast<int>(kind)) + " LIMIT 1;";
  const std::string sql = copy + "77, 1, recorded_at, source_id, bytes" + from +                          //
                          copy + "kind, 2, recorded_at, source_id, x'0102'" + from +                     //
                          copy + "kind, 3, recorded_at, source_id, CAST(bytes AS TEXT)" + from +         //
                          copy + "kind, 4, recorded_at, source_id, zeroblob(" + std::to_string(hugeBytes) + ")" + from;
  done = done && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

}  // namespace tavo::test
