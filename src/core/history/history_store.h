#pragma once
// The lasting history of every log the program ever received for an aircraft. The store
// keeps each record once (same aircraft, type and bytes), with when it was recorded, the
// file it came from and when that file was downloaded. Callers see only this interface:
// the laptop keeps it in an embedded SQLite file; a fleet office server would be another
// implementation of the same calls.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/log_kind.h"
#include "core/logs/common/byte_io.h"

namespace tavo {

// Any failure of the store: it cannot be opened, is of a newer layout, or a write failed.
class HistoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The records of one log file, to be stored.
struct HistoryImportFile {
  LogKind kind = LogKind::Data;
  std::string source;        // the file they came from
  std::string downloadedAt;  // when that file was downloaded, ISO 8601 UTC
  std::vector<Bytes> records;
};

struct HistoryImportCounts {
  std::size_t added = 0;
  std::size_t alreadyStored = 0;
};

// Records per LogKind.
using HistoryCounts = std::array<std::size_t, kLogKindCount>;
inline bool HoldsAny(const HistoryCounts& counts) {
  for (std::size_t n : counts)
    if (n > 0) return true;
  return false;
}

struct HistoryQuery {
  std::string aircraft;
  std::optional<LogKind> kind;  // all types when not set
  std::string from;             // "YYYY-MM-DD", inclusive; empty for no bound
  std::string to;               // "YYYY-MM-DD", inclusive; empty for no bound
};

struct HistoryRecord {
  LogKind kind = LogKind::Data;
  std::string recordedAt;    // the record's own time stamp, ISO 8601; empty when it holds no valid date
  std::string source;
  std::string downloadedAt;
  Bytes bytes;               // exactly as received
};

// The records a query found, and how many of its rows were damaged (an unknown kind, bytes
// that are not one record of the kind, a missing source) and so left out.
struct HistoryRows {
  std::vector<HistoryRecord> records;
  std::size_t skipped = 0;
};

// "N damaged rows of the log history were skipped", for the one message after a query.
std::string SkippedRowsMessage(std::size_t skipped);

class HistoryStore {
 public:
  virtual ~HistoryStore() = default;

  // Stores the records of `files` that the store does not hold yet for `aircraft`, all in
  // one transaction: when it throws HistoryError nothing of this call is stored.
  virtual HistoryImportCounts importFiles(std::string_view aircraft, std::span<const HistoryImportFile> files) = 0;

  // The records that match, oldest first (records without a valid date before all others,
  // then in the order they were stored); damaged rows are skipped and counted.
  virtual HistoryRows query(const HistoryQuery& query) const = 0;

  // The aircraft numbers that have records, in order.
  virtual std::vector<std::string> aircraft() const = 0;

  // How many records the store holds for `aircraft`, by LogKind.
  virtual HistoryCounts countsByKind(std::string_view aircraft) const = 0;

  // The newest `count` trend logs with a valid date of one engine of `aircraft` (left: engine
  // side 0, right: any other), oldest first: an engine's recent trend without reading the
  // whole history. Damaged rows are skipped and counted.
  virtual HistoryRows newestTrendLogs(std::string_view aircraft, bool leftEngine,
                                                     std::size_t count) const = 0;

  // When the newest download that stored records of `aircraft` was downloaded (ISO 8601 UTC):
  // the latest download time of the files its records came from, upload files (".up") left
  // out, since they are edits rather than downloads. Nothing when it holds no such record.
  // This reads every record through query(); a store answers it more cheaply where it can.
  virtual std::optional<std::string> lastDownloadedAt(std::string_view aircraft) const;
};

// True when `source` names an upload file (".up", in any letter case).
bool IsUploadFileSource(std::string_view source);

// An aircraft number as the store keys it: surrounding blanks removed, upper case.
std::string HistoryAircraftKey(std::string_view number);

}  // namespace tavo
