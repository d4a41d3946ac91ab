/*
 * Prepares each SQL text on its first lease, keeps it in the map, and resets the statement when
 * the lease ends.
 */
#include "core/history/statement_cache.h"

namespace tavo {

StatementLease::~StatementLease() {
  statement_.tryReset();
  statement_.clearBindings();  // SQLite's clearing cannot fail
}

StatementLease StatementCache::lease(const std::string& sql) {
  // For a new text, operator[] inserts an empty pointer, which the next line fills.
  std::unique_ptr<SQLite::Statement>& statement = statements_[sql];
  if (!statement) statement = std::make_unique<SQLite::Statement>(db_, sql);
  return StatementLease(*statement);
}

}  // namespace tavo
