/*
 * Serves a push from the laptop's SQLite history: next() gathers the records after this server's
 * mark, markPushed() moves the mark once the server has committed them, and waiting() counts what
 * is left per aircraft. Only markPushed() writes the push_mark row, so next() called twice without
 * it starts at the same record both times. Every call runs inside Guarded, so SQLite failures
 * reach callers as HistoryError.
 */
#include "core/fleet_server/history_outbox.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "core/history/checked_record_columns.h"
#include "core/history/sqlite_history_store.h"

namespace tavo {

struct HistoryOutbox::Database {
  explicit Database(const std::filesystem::path& file)
      : db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOFOLLOW) {
    db.setBusyTimeout(5000);
  }
  SQLite::Database db;
};

namespace {

// Turns a SQLite::Exception into a HistoryError that keeps SQLite's message; other exceptions pass
// through unchanged.
template <class Operation>
auto Guarded(Operation operation) {
  try {
    return operation();
  } catch (const SQLite::Exception& error) {
    throw HistoryError(std::string("the log history could not be read for the fleet server: ") + error.what());
  }
}

std::int64_t Mark(SQLite::Database& db, const std::string& server) {
  SQLite::Statement select(db, "SELECT record_id FROM push_mark WHERE server = ?");
  select.bind(1, server);
  // 0 when the server has no row yet, so a first push covers every record.
  return select.executeStep() ? select.getColumn(0).getInt64() : 0;
}

}  // namespace

HistoryOutbox::HistoryOutbox(const std::filesystem::path& historyFile, std::string server) : server_(std::move(server)) {
  OpenSqliteHistoryStore(historyFile);  // creates or upgrades the layout the outbox reads
  db_ = Guarded([&] { return std::make_unique<Database>(historyFile); });
}

// Defined here, where Database is complete, because unique_ptr must see the full type to delete
// it.
HistoryOutbox::~HistoryOutbox() = default;

OutboxBatch HistoryOutbox::next(std::size_t atLeast) const {
  return Guarded([&] {
    // One read transaction: the mark and the records it is compared with belong together.
    SQLite::Transaction transaction(db_->db);
    OutboxBatch batch;
    batch.through = Mark(db_->db, server_);
    // The record's columns are checked before use (CheckedRecordColumns); a damaged row is
    // counted and passed over, since no later push could send it either.
    SQLite::Statement select(db_->db,
                             "SELECT r.id, " + CheckedText("a.number", kLongestSourceText) + ", " +
                                 CheckedRecordColumns() + ", " + CheckedText("s.path", kLongestSourceText) + ", " +
                                 CheckedText("s.downloaded_at", kLongestSourceText) +
                                 " FROM record r LEFT JOIN aircraft a ON a.id = r.aircraft_id "
                                 "LEFT JOIN source s ON s.id = r.source_id WHERE r.id > ? ORDER BY r.id");
    select.bind(1, batch.through);
    std::int64_t lastSource = -1;
    while (select.executeStep()) {
      // Columns are 0 id, 1 number, 2 kind, 4 source_id, 5 bytes, 6 damage flag, 7 path and 8
      // download time. Once atLeast records are taken, only a new source stops the loop: with
      // atLeast 2 and source ids 7, 7, 7, 8, the batch covers three records.
      const std::int64_t source = select.getColumn(4).getInt64();
      if (batch.covered >= atLeast && source != lastSource) break;
      lastSource = source;
      ++batch.covered;
      // The mark also passes skipped and pulled rows.
      batch.through = select.getColumn(0).getInt64();
      const SQLite::Column kind = select.getColumn(2);
      const SQLite::Column blob = select.getColumn(5);
      const bool sound = !select.getColumn(1).isNull() && kind.getType() == SQLITE_INTEGER && !blob.isNull() &&
                         select.getColumn(6).getInt() == 0 && !select.getColumn(7).isNull() &&
                         !select.getColumn(8).isNull();
      if (!sound) {
        ++batch.skipped;
        continue;
      }
      std::string path = select.getColumn(7).getString();
      if (path.starts_with(kPulledSourcePrefix)) continue;  // the server has it
      const auto* data = static_cast<const std::uint8_t*>(blob.getBlob());
      batch.logs.push_back({select.getColumn(1).getString(), static_cast<LogKind>(kind.getInt()), std::move(path),
                            select.getColumn(8).getString(), Bytes(data, data + blob.getBytes())});
    }
    return batch;
  });
}

void HistoryOutbox::markPushed(std::int64_t through) {
  Guarded([&] {
    // Keeps the larger id: with a mark of 120, markPushed(100) leaves 120.
    SQLite::Statement update(db_->db,
                             "INSERT INTO push_mark (server, record_id) VALUES (?, ?) ON CONFLICT (server) "
                             "DO UPDATE SET record_id = max(record_id, excluded.record_id)");
    update.bind(1, server_);
    update.bind(2, through);
    update.exec();
    return 0;
  });
}

std::map<std::string, std::size_t> HistoryOutbox::waiting() const {
  return Guarded([&] {
    // The inner joins leave out records with no aircraft or source row, and a NULL path makes the
    // prefix test NULL, which drops the row.
    SQLite::Statement select(db_->db,
                             "SELECT a.number, count(*) FROM record r JOIN aircraft a ON a.id = r.aircraft_id "
                             "JOIN source s ON s.id = r.source_id "
                             "WHERE r.id > coalesce((SELECT record_id FROM push_mark WHERE server = ?), 0) "
                             "AND substr(s.path, 1, ?) <> ? GROUP BY a.number");
    select.bind(1, server_);
    select.bind(2, static_cast<int>(kPulledSourcePrefix.size()));
    select.bind(3, std::string(kPulledSourcePrefix));
    std::map<std::string, std::size_t> counts;
    while (select.executeStep())
      counts[select.getColumn(0).getString()] = static_cast<std::size_t>(select.getColumn(1).getInt64());
    return counts;
  });
}

}  // namespace tavo
