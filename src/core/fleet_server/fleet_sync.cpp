#include "core/fleet_server/fleet_sync.h"

#include "core/fleet_server/history_outbox.h"
#include "core/history/sqlite_history_store.h"

namespace tavo {

FleetPushCounts PushHistory(const std::filesystem::path& historyFile, FleetServerStore& server,
                            const std::string& serverAddress, std::size_t batch) {
  HistoryOutbox outbox(historyFile, serverAddress);
  FleetPushCounts counts;
  for (;;) {
    const OutboxBatch next = outbox.next(batch);
    if (next.covered == 0) break;
    counts.added += server.storeLogs(next.logs);
    counts.sent += next.logs.size();
    counts.skipped += next.skipped;
    outbox.markPushed(next.through);
  }
  // A push of a batch or more may have changed the tables' sizes far beyond what the server's
  // statistics know until autovacuum runs; reads meanwhile would be planned as for small tables.
  if (counts.added >= batch) server.refreshStatistics();
  return counts;
}

FleetPullCounts PullAircraft(const std::filesystem::path& historyFile, const FleetServerStore& server,
                             std::string_view aircraft) {
  // The server's order is kept: consecutive logs of one file become one file of the import.
  FleetStoredLogs stored = server.storedLogs(aircraft);
  std::vector<HistoryImportFile> files;
  for (FleetStoredLog& log : stored.logs) {
    const std::string source = std::string(kPulledSourcePrefix) + log.storedBy + ": " + log.record.source;
    if (files.empty() || files.back().kind != log.record.kind || files.back().source != source ||
        files.back().downloadedAt != log.record.downloadedAt)
      files.push_back({log.record.kind, source, log.record.downloadedAt, {}});
    files.back().records.push_back(std::move(log.record.bytes));
  }
  return {OpenSqliteHistoryStore(historyFile)->importFiles(aircraft, files), stored.skipped};
}

}  // namespace tavo
