#pragma once
// The fleet office's history on a PostgreSQL server: every laptop's logs, each once (keyed by
// aircraft, kind and the SHA-256 of its bytes), with who stored it first and when, and the
// laptops' downloads. It reads like any history store; logs go in with storeLogs, one
// transaction per batch (COPY into a temporary table, then one insert of what is new), so a
// batch sent twice adds nothing.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/fleet_server/fleet_server_error.h"
#include "core/history/history_store.h"

namespace tavo {

// The layout version of the fleet store this program writes and reads.
inline constexpr int kFleetSchemaVersion = 1;

// The schema and roles of the fleet store: the SQL file the package installs.
std::string_view FleetSchemaSql();

// One log on its way to the server.
struct FleetLog {
  std::string aircraft;      // as the history keys it (HistoryAircraftKey)
  LogKind kind = LogKind::Data;
  std::string source;        // the file it came from
  std::string downloadedAt;  // when that file was downloaded, ISO 8601 UTC
  Bytes bytes;
};

// A log as the server holds it, with the laptop that stored it first.
struct FleetStoredLog {
  HistoryRecord record;
  std::string storedBy;
};

// An aircraft's logs on the server, and how many damaged rows were left out.
struct FleetStoredLogs {
  std::vector<FleetStoredLog> logs;
  std::size_t skipped = 0;
};

// An aircraft's last download on the server.
struct FleetDownload {
  std::string laptop;
  std::string downloadedAt;  // ISO 8601 UTC
  int exceedanceLogs = 0;    // exceedance logs of that laptop's download session
};

// What a server address holds for libpq. The address is a libpq URL
// (postgresql://user@host/db?sslmode=verify-full) or key=value string; it must not hold a
// password (libpq's password file or service file supplies it). Throws FleetServerError
// (Other) for such an address or one libpq cannot read.
std::string FleetConnectionString(const std::string& address);

class FleetServerStore : public HistoryStore {
 public:
  // Connects to `address` as `laptop` and checks the store's layout. Throws FleetServerError.
  FleetServerStore(const std::string& address, std::string laptop);
  ~FleetServerStore() override;

  // Stores the logs the server does not hold yet, their counts and one download row per file
  // (the logs of each kind it brought to this laptop), in one transaction. Returns the logs
  // added. A log of the wrong size throws HistoryError before anything is sent.
  std::size_t storeLogs(std::span<const FleetLog> logs);
  // Has the server refresh its planner's statistics of the fleet tables, after a push that
  // stored many logs. Best effort: false when the server did not (a store without the
  // function, a role that may not run it, a connection lost), which a push ignores.
  bool refreshStatistics();

  HistoryImportCounts importFiles(std::string_view aircraft, std::span<const HistoryImportFile> files) override;
  HistoryRows query(const HistoryQuery& query) const override;
  std::vector<std::string> aircraft() const override;
  HistoryCounts countsByKind(std::string_view aircraft) const override;
  HistoryRows newestTrendLogs(std::string_view aircraft, bool leftEngine, std::size_t count) const override;
  // The newest download of the aircraft's download rows, upload files left out.
  std::optional<std::string> lastDownloadedAt(std::string_view aircraft) const override;

  // Every log of `aircraft` in the order query gives them, with who stored it first; damaged
  // rows are skipped and counted.
  FleetStoredLogs storedLogs(std::string_view aircraft) const;
  // The aircraft's newest download (upload files left out); nothing when no laptop pushed one.
  std::optional<FleetDownload> lastDownload(std::string_view aircraft) const;

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
  std::string laptop_;
};

// Creates the fleet store and its roles in the database at `address` from FleetSchemaSql(),
// as the database's owner. False when the store is there already (of this layout); throws
// FleetServerError when it is of a newer layout or the server refuses.
bool InitFleetServer(const std::string& address);

}  // namespace tavo
