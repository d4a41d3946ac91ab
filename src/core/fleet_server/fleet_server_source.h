#pragma once
// The charts' and the fleet overview's history when a fleet server is set: every aircraft of
// every laptop from the server, with the laptop and time of its last download; an aircraft
// the server holds nothing of comes from the laptop's own history. When the server cannot be
// reached the laptop's own history is shown, and a notice says so.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/charts/history_store_source.h"
#include "core/fleet_server/fleet_server_store.h"

namespace tavo {

class FleetServerSource : public LogHistorySource {
 public:
  FleetServerSource(std::shared_ptr<const FleetServerStore> server, std::shared_ptr<const LogHistorySource> local,
                    std::filesystem::path databaseRoot);
  // The server's aircraft and the aircraft database's, sorted.
  std::vector<std::string> aircraft() const override;
  std::vector<TrendRecord> trendLogs(const std::string& aircraft) const override;
  std::vector<TrendRecord> recentTrendLogs(const std::string& aircraft) const override;
  AircraftLogFacts facts(const std::string& aircraft, LogInstant recentFrom) const override;

 private:
  bool onServer(const std::string& aircraft) const;
  std::shared_ptr<const FleetServerStore> server_;
  std::shared_ptr<const LogHistorySource> local_;
  HistoryStoreSource serverSource_;
};

struct OpenedHistory {
  std::shared_ptr<const LogHistorySource> source;
  std::string notice;  // why the laptop's own history is shown instead of the server's; empty when it is not
};

// The server at `serverAddress` when one is set and answers, else the laptop's history (the
// store at `storePath`, or the aircraft's files).
OpenedHistory OpenFleetHistory(const std::string& serverAddress, const std::string& laptop,
                               const std::filesystem::path& storePath, const std::filesystem::path& databaseRoot);

}  // namespace tavo
