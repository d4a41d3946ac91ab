#pragma once
// Moving logs between a laptop's history and the fleet server: the push of everything the
// server does not have yet, and the pull of one aircraft's logs into the laptop.

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/fleet_server/fleet_server_store.h"

namespace tavo {

// Logs per push transaction.
inline constexpr std::size_t kFleetPushBatch = 20000;

struct FleetPushCounts {
  std::size_t sent = 0;
  std::size_t added = 0;    // new to the server
  std::size_t skipped = 0;  // damaged rows of the history, left out
};

struct FleetPullCounts {
  HistoryImportCounts stored;  // into the laptop's history
  std::size_t skipped = 0;     // damaged rows on the server, left out
};

// Pushes the logs of the history at `historyFile` that wait for the server at `serverAddress`
// (the outbox's key), batch by batch, each batch's mark moved after the server committed it.
// A push that added a batch or more has the server refresh its statistics. Throws HistoryError
// (FleetServerError for the server's failures); what was committed before stays pushed.
FleetPushCounts PushHistory(const std::filesystem::path& historyFile, FleetServerStore& server,
                            const std::string& serverAddress, std::size_t batch = kFleetPushBatch);

// Copies every log of `aircraft` on the server into the history at `historyFile`, under the
// source "fleet server, LAPTOP: FILE" (the laptop that stored it first); logs the history holds
// already are kept once; damaged rows on the server are skipped and counted. Throws HistoryError.
FleetPullCounts PullAircraft(const std::filesystem::path& historyFile, const FleetServerStore& server,
                                 std::string_view aircraft);

}  // namespace tavo
