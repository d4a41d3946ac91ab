/*
 * Sends each history read either to the fleet server or to the laptop's own history, deciding
 * aircraft by aircraft. An aircraft counts as on the server when HoldsAny accepts its counts by
 * kind there. Its trend logs and facts then come from a HistoryStoreSource over the server store,
 * with the laptop, time and exceedance count of its last download laid over the facts.
 * OpenFleetHistory builds this source only when an address is set and the server opens; otherwise
 * it returns the local source, with a notice when opening failed.
 */
#include "core/fleet_server/fleet_server_source.h"

#include <algorithm>
#include <chrono>

#include "core/logs/common/iso_date_time.h"

namespace tavo {

// server is copied into both server_ and serverSource_, so both read through the one store and its
// connection.
FleetServerSource::FleetServerSource(std::shared_ptr<const FleetServerStore> server,
                                     std::shared_ptr<const LogHistorySource> local, std::filesystem::path databaseRoot)
    : server_(server), local_(std::move(local)), serverSource_(server, std::move(databaseRoot)) {}

// Asked again on every trend or facts read, so each such read first costs one countsByKind query
// on the server.
bool FleetServerSource::onServer(const std::string& aircraft) const {
  try {
    return HoldsAny(server_->countsByKind(aircraft));
  } catch (const HistoryError&) {
    return false;  // the laptop's history still holds its own downloads
  }
}

std::vector<std::string> FleetServerSource::aircraft() const {
  std::vector<std::string> names = local_->aircraft();
  try {
    std::vector<std::string> keys;
    // Local names are compared with the server's through HistoryAircraftKey, so a server aircraft
    // is appended only when no local name has the same key.
    for (const std::string& name : names) keys.push_back(HistoryAircraftKey(name));
    for (std::string& name : server_->aircraft())
      if (std::find(keys.begin(), keys.end(), name) == keys.end()) names.push_back(std::move(name));
  } catch (const HistoryError&) {
    // The database's aircraft are still listed.
  }
  // Sorted after merging, so server-only aircraft sit among the local ones rather than after them.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<TrendRecord> FleetServerSource::trendLogs(const std::string& aircraft) const {
  return onServer(aircraft) ? serverSource_.trendLogs(aircraft) : local_->trendLogs(aircraft);
}

std::vector<TrendRecord> FleetServerSource::recentTrendLogs(const std::string& aircraft) const {
  return onServer(aircraft) ? serverSource_.recentTrendLogs(aircraft) : local_->recentTrendLogs(aircraft);
}

AircraftLogFacts FleetServerSource::facts(const std::string& aircraft, LogInstant recentFrom) const {
  if (!onServer(aircraft)) return local_->facts(aircraft, recentFrom);
  AircraftLogFacts facts = serverSource_.facts(aircraft, recentFrom);
  try {
    // Only the server's own download rows give the laptop and session; on a read error the facts
    // from serverSource_ are returned unchanged.
    if (const auto last = server_->lastDownload(aircraft)) {
      facts.lastDownload = ParseIsoUtc(last->downloadedAt);
      facts.downloadedBy = last->laptop;
      facts.exceedancesInLastDownload = last->exceedanceLogs;
    }
  } catch (const HistoryError&) {
    // The facts read before stand.
  }
  return facts;
}

OpenedHistory OpenFleetHistory(const std::string& serverAddress, const std::string& laptop,
                               const std::filesystem::path& storePath, const std::filesystem::path& databaseRoot) {
  OpenedHistory opened;
  auto local = OpenLogHistorySource(storePath, databaseRoot);
  // An empty address means no fleet server, and the notice stays empty.
  if (serverAddress.empty()) {
    opened.source = std::move(local);
    return opened;
  }
  try {
    auto server = std::make_shared<const FleetServerStore>(serverAddress, laptop);
    opened.source = std::make_shared<FleetServerSource>(std::move(server), std::move(local), databaseRoot);
  } catch (const HistoryError& error) {
    // The notice repeats the server's error message, so the reason the server failed is shown with
    // it.
    opened.notice = std::string(error.what()) + ". The local history of this laptop is shown.";
    opened.source = std::move(local);
  }
  return opened;
}

}  // namespace tavo
