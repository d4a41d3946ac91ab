#pragma once
// The laptop's log history as the outbox of a fleet server: every record stored after the
// server's pushed mark waits to be pushed. The mark (a record id, per server address) is kept
// in the history file itself and moves only after the server has committed what it covers,
// so a push cut off at any moment sends the rest, or the same again, next time; the server
// keeps each log once.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/fleet_server/fleet_server_store.h"

namespace tavo {

// Logs pulled from a server are stored under a source of this form, and never pushed again:
// "fleet server, LAPTOP: FILE".
inline constexpr std::string_view kPulledSourcePrefix = "fleet server, ";

struct OutboxBatch {
  std::vector<FleetLog> logs;    // pulled logs passed over are not among them
  std::size_t covered = 0;       // records after the mark this batch covers; 0 when none wait
  std::int64_t through = 0;      // the mark once these are on the server
  std::size_t skipped = 0;       // damaged rows among the covered ones, left out
};

class HistoryOutbox {
 public:
  // Opens the history at `historyFile` (upgrading its layout) for the server at `server`.
  // Throws HistoryError.
  HistoryOutbox(const std::filesystem::path& historyFile, std::string server);
  ~HistoryOutbox();

  // The next logs after the mark, in the order they were stored: `atLeast` of them (fewer
  // when fewer wait) and the rest of the last file taken, so a file's logs go in one batch.
  OutboxBatch next(std::size_t atLeast) const;
  // Moves the mark forward to `through` (never back).
  void markPushed(std::int64_t through);
  // The logs waiting, per aircraft.
  std::map<std::string, std::size_t> waiting() const;

 private:
  struct Database;
  std::unique_ptr<Database> db_;
  std::string server_;
};

}  // namespace tavo
