#pragma once
// SQLite statements prepared once per connection and kept: parsing a statement costs more
// than a small read or insert. A statement is lent out and reset when the lease ends, so no
// read stays open and the next lease starts without the last one's bindings.

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace tavo {

class StatementLease {
 public:
  explicit StatementLease(SQLite::Statement& statement) : statement_(statement) {}
  ~StatementLease();
  StatementLease(const StatementLease&) = delete;
  StatementLease& operator=(const StatementLease&) = delete;

  SQLite::Statement& operator*() const { return statement_; }
  SQLite::Statement* operator->() const { return &statement_; }

 private:
  SQLite::Statement& statement_;
};

// Must be destroyed before its database: declare it after the database it prepares on.
class StatementCache {
 public:
  explicit StatementCache(SQLite::Database& db) : db_(db) {}

  // The statement of `sql`, prepared at its first use. One lease per statement at a time.
  StatementLease lease(const std::string& sql);

 private:
  SQLite::Database& db_;
  std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
};

}  // namespace tavo
