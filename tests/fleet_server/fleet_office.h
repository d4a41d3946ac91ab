#pragma once
// The fleet office the tests share: one PostgreSQL server for the whole test program with the
// fleet store set up by init-server, the login roles laptop1 and laptop2 (tavo_laptop) and
// office (tavo_office), their passwords in a password file named by PGPASSFILE; and laptop
// homes whose histories hold sample logs.

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/fleet_server/fleet_server_store.h"
#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/samples/sample_logs.h"
#include "support/postgres_server.h"
#include "support/temp_dir.h"

namespace tavo::test {

class FleetOffice : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override { server_.reset(); }

  PostgresServer& server() { return *server_; }
  std::string url(const std::string& role, int port = 0) const { return server_->url(role, port); }
  // Runs `sql` as the database's owner.
  void ownerSql(const std::string& sql) const;
  // Empties the fleet store between tests.
  void clear() const { ownerSql("TRUNCATE tavo_fleet.log, tavo_fleet.log_count, tavo_fleet.download"); }
  // The password file the tests' logins use.
  std::filesystem::path passwordFile() const { return server_->dir() / "pgpass"; }

 private:
  std::unique_ptr<PostgresServer> server_;
};

FleetOffice& Office();

// A (kind, bytes) pair: what "the same log" means.
using LogKey = std::pair<int, Bytes>;

// A laptop's program directory with its log history.
class LaptopHome {
 public:
  std::filesystem::path path() const { return dir_.path(); }
  std::filesystem::path history() const { return dir_.path() / kHistoryStoreName; }
  std::unique_ptr<HistoryStore> store() const { return OpenSqliteHistoryStore(history()); }
  // Stores the logs of `logs` for `aircraft` as one download named `source`.
  void add(const std::string& aircraft, const SampleLogs& logs, const std::string& source,
           const std::string& downloadedAt = "2024-05-01T10:00:00Z") const;
  // Every log of `aircraft` the history holds.
  std::multiset<LogKey> logs(const std::string& aircraft) const;

 private:
  TempDir dir_;
};

// Every log of `aircraft` on the server, as the office role reads them.
std::multiset<LogKey> ServerLogs(const std::string& aircraft);

// One flight log kind of sample logs, as records.
std::vector<Bytes> Records(const SampleLogs& logs, LogKind kind);

}  // namespace tavo::test
