#pragma once
// The charts' and the fleet overview's history from the log history store: every trend log
// the program ever stored for an aircraft, not only the latest download and its backup. The
// aircraft are those of the aircraft database, and what the latest download brought is read
// from the aircraft's files. An aircraft the store holds nothing of yet (its logs came before
// the store did) is read from its files.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/charts/log_history_source.h"
#include "core/history/history_store.h"

namespace tavo {

class HistoryStoreSource : public LogHistorySource {
 public:
  HistoryStoreSource(std::shared_ptr<const HistoryStore> store, std::filesystem::path databaseRoot);
  std::vector<std::string> aircraft() const override;
  std::vector<TrendRecord> trendLogs(const std::string& aircraft) const override;
  std::vector<TrendRecord> recentTrendLogs(const std::string& aircraft) const override;
  AircraftLogFacts facts(const std::string& aircraft, LogInstant recentFrom) const override;

 private:
  // fromStore(counts by kind) when the store holds logs of the aircraft and can be read,
  // else fromFiles().
  template <class FromStore, class FromFiles>
  auto storeOrFiles(const std::string& aircraft, FromStore fromStore, FromFiles fromFiles) const;
  std::shared_ptr<const HistoryStore> store_;
  AircraftFilesSource files_;
};

// The store at `storePath` when it exists and opens, else the aircraft's files.
std::shared_ptr<const LogHistorySource> OpenLogHistorySource(const std::filesystem::path& storePath,
                                                            const std::filesystem::path& databaseRoot);

}  // namespace tavo
