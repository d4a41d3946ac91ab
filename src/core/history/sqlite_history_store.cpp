#include "core/history/sqlite_history_store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

#include "core/files/safe_file.h"
#include "core/history/checked_record_columns.h"
#include "core/history/record_time.h"
#include "core/history/statement_cache.h"
#include "core/logs/common/iso_date_time.h"
#include "core/logs/cumulative/cumulative_record.h"
#include "core/logs/flight/data_log_record.h"
#include "core/logs/flight/exceedance_types.h"
#include "core/logs/flight/fault_record.h"
#include "core/logs/flight/fault_words.h"
#include "core/logs/flight/flight_values.h"
#include "core/logs/flight/trend_record.h"
#include "core/logs/setup/setup_record.h"
#include "core/text/ascii_text.h"

namespace tavo {
namespace {

// Each step brings the layout from version (index) to version (index + 1); a newer program
// appends steps and never edits the ones before.
constexpr std::array<const char*, kHistorySchemaVersion> kSchemaSteps = {
    R"sql(
    CREATE TABLE aircraft (
      id INTEGER PRIMARY KEY,
      number TEXT NOT NULL UNIQUE);
    CREATE TABLE source (
      id INTEGER PRIMARY KEY,
      path TEXT NOT NULL,
      downloaded_at TEXT NOT NULL);
    CREATE TABLE record (
      id INTEGER PRIMARY KEY,
      aircraft_id INTEGER NOT NULL REFERENCES aircraft(id),
      kind INTEGER NOT NULL,
      digest INTEGER NOT NULL,
      recorded_at TEXT,
      source_id INTEGER NOT NULL REFERENCES source(id),
      bytes BLOB NOT NULL);
    CREATE INDEX record_by_digest ON record(aircraft_id, kind, digest);
    CREATE INDEX record_by_time ON record(aircraft_id, kind, recorded_at);
    CREATE TABLE trend (
      record_id INTEGER PRIMARY KEY REFERENCES record(id),
      engine_side TEXT NOT NULL,
      engine_serial TEXT NOT NULL,
      engine_tso_hours REAL NOT NULL,
      ng_margin REAL NOT NULL,
      egt_margin REAL NOT NULL);
    CREATE TABLE exceedance (
      record_id INTEGER PRIMARY KEY REFERENCES record(id),
      type_code INTEGER NOT NULL,
      type_name TEXT NOT NULL,
      unit TEXT NOT NULL,
      peak REAL NOT NULL,
      duration_seconds INTEGER NOT NULL);
    CREATE TABLE fault_word (
      record_id INTEGER NOT NULL REFERENCES record(id),
      word TEXT NOT NULL,
      set_bits INTEGER NOT NULL,
      PRIMARY KEY (record_id, word));
    CREATE TABLE data_window (
      record_id INTEGER NOT NULL REFERENCES record(id),
      window INTEGER NOT NULL,
      started_at TEXT,
      PRIMARY KEY (record_id, window));
    )sql",
    // The records per aircraft and type, kept as they are stored: an overview of the fleet
    // reads them without counting a million records.
    R"sql(
    CREATE TABLE record_count (
      aircraft_id INTEGER NOT NULL REFERENCES aircraft(id),
      kind INTEGER NOT NULL,
      records INTEGER NOT NULL,
      PRIMARY KEY (aircraft_id, kind)) WITHOUT ROWID;
    INSERT INTO record_count SELECT aircraft_id, kind, count(*) FROM record GROUP BY aircraft_id, kind;
    )sql",
    // How far the records went to each fleet server: every record with a larger id waits.
    R"sql(
    CREATE TABLE push_mark (
      server TEXT PRIMARY KEY,
      record_id INTEGER NOT NULL) WITHOUT ROWID;
    )sql",
};

// FNV-1a over the record's bytes: a quick key for finding a record already stored; the
// bytes themselves decide.
std::int64_t Digest(const Bytes& bytes) {
  // Digests may collide: isStored compares the stored bytes, so two records with the same digest
  // are both kept.
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 1099511628211ull;
  }
  // The cast keeps the bit pattern, since SQLite stores integers as signed 64-bit.
  return static_cast<std::int64_t>(hash);
}

// Empty text is bound as NULL. So recorded_at IS NOT NULL holds only for a record with a valid
// stamp, and NULL rows fail every time comparison.
void BindText(SQLite::Statement& statement, int index, const std::string& text) {
  if (text.empty())
    statement.bind(index);
  else
    statement.bind(index, text);
}

// Runs a store operation, turning SQLite's failures into HistoryError.
template <class Operation>
auto Guarded(const char* what, Operation operation) {
  // Only SQLite's exceptions are rewrapped. A HistoryError thrown inside the operation, such as a
  // wrong record size, passes through unchanged.
  try {
    return operation();
  } catch (const SQLite::Exception& error) {
    throw HistoryError(std::string("the log history could not ") + what + ": " + error.what());
  }
}

// The inserts of the decoded fields, lent for one import.
struct DecodedInserts {
  // Holds the four leases for a whole import, so insertDecoded reuses the same statements for each
  // record instead of leasing them per record.
  explicit DecodedInserts(StatementCache& statements)
      : trend(statements.lease("INSERT INTO trend VALUES (?, ?, ?, ?, ?, ?)")),
        exceedance(statements.lease("INSERT INTO exceedance VALUES (?, ?, ?, ?, ?, ?)")),
        fault(statements.lease("INSERT INTO fault_word VALUES (?, ?, ?)")),
        dataWindow(statements.lease("INSERT INTO data_window VALUES (?, ?, ?)")) {}
  StatementLease trend, exceedance, fault, dataWindow;
};

// The connection and statement cache are mutable, so const queries can still lease and step
// statements.
class SqliteHistoryStore : public HistoryStore {
 public:
  // `name` is the database's name to SQLite's file system `vfs` (the default one when empty).
  SqliteHistoryStore(const std::string& name, const std::string& vfs)
      : db_(name, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOFOLLOW, 0, vfs) {
    // Another connection's lock is waited on for up to 5000 ms before SQLite reports busy.
    db_.setBusyTimeout(5000);
    db_.exec("PRAGMA journal_mode=WAL");
    db_.exec("PRAGMA synchronous=FULL");
    // Enforces the REFERENCES clauses, so a record needs its aircraft and source rows to exist
    // first; importAll creates both before each insert.
    db_.exec("PRAGMA foreign_keys=ON");
    // A fleet's history reads faster mapped than through a small page cache.
    db_.exec("PRAGMA mmap_size=268435456");
    // A negative cache size is in kibibytes rather than pages.
    db_.exec("PRAGMA cache_size=-16384");
    upgrade();
  }

  HistoryImportCounts importFiles(std::string_view aircraftNumber,
                                  std::span<const HistoryImportFile> files) override {
    return Guarded("store the logs", [&] { return importAll(aircraftNumber, files); });
  }

  HistoryRows query(const HistoryQuery& q) const override {
    return Guarded("be read", [&] { return selectRecords(q); });
  }

  std::vector<std::string> aircraft() const override {
    return Guarded("be read", [&] { return aircraftNumbers(); });
  }

  HistoryCounts countsByKind(std::string_view aircraftNumber) const override {
    return Guarded("be read", [&] { return countRecords(aircraftNumber); });
  }

  HistoryRows newestTrendLogs(std::string_view aircraftNumber, bool leftEngine, std::size_t count) const override {
    return Guarded("be read", [&] { return selectNewestTrendLogs(aircraftNumber, leftEngine, count); });
  }

  std::optional<std::string> lastDownloadedAt(std::string_view aircraftNumber) const override {
    return Guarded("be read", [&] {
      // A source is stored with the first record it adds: every source of the aircraft's
      // records stored logs. LIKE ignores the letter case of ".up".
      const StatementLease select =
          statements_.lease("SELECT max(s.downloaded_at) FROM record r JOIN source s ON s.id = r.source_id "
                            "WHERE r.aircraft_id = (SELECT id FROM aircraft WHERE number = ?) "
                            "AND s.path NOT LIKE '%.up'");
      // The number is normalised the same way importAll stored it, so the letter case of the
      // argument does not matter.
      select->bind(1, HistoryAircraftKey(aircraftNumber));
      std::optional<std::string> latest;
      // max() over no rows still returns one NULL row; that row leaves the result empty.
      if (select->executeStep() && !select->getColumn(0).isNull()) latest = select->getColumn(0).getString();
      return latest;
    });
  }

 private:
  // IMMEDIATE takes the write lock at the start. If anything throws before commit, the Transaction
  // rolls back, so records, side rows and record_count never disagree.
  HistoryImportCounts importAll(std::string_view aircraftNumber, std::span<const HistoryImportFile> files) {
    HistoryImportCounts counts;
    HistoryCounts added{};
    SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
    // The aircraft row is created even when no record turns out to be new; aircraftNumbers
    // therefore lists only aircraft that have records.
    const std::int64_t aircraftId = aircraftIdFor(HistoryAircraftKey(aircraftNumber));
    const StatementLease findLease =
        statements_.lease("SELECT bytes FROM record WHERE aircraft_id = ? AND kind = ? AND digest = ?");
    const StatementLease insertLease = statements_.lease(
        "INSERT INTO record (aircraft_id, kind, digest, recorded_at, source_id, bytes) VALUES (?, ?, ?, ?, ?, ?)");
    SQLite::Statement& find = *findLease;
    SQLite::Statement& insert = *insertLease;
    DecodedInserts inserts(statements_);
    for (const HistoryImportFile& file : files) {
      // The source row is created only when its file adds a record, so a file whose records are
      // all stored leaves no source behind.
      std::int64_t sourceId = 0;
      for (const Bytes& bytes : file.records) {
        if (bytes.size() != InfoOf(file.kind).recordSize)
          throw HistoryError("a " + std::string(InfoOf(file.kind).title) + " record of " + file.source +
                             " has the wrong size");
        const std::int64_t digest = Digest(bytes);
        // A record repeated within one import is found here too, because its first copy was
        // inserted earlier in this same transaction.
        if (isStored(find, aircraftId, file.kind, digest, bytes)) {
          ++counts.alreadyStored;
          continue;
        }
        if (sourceId == 0) sourceId = sourceIdFor(file);
        insert.bind(1, aircraftId);
        insert.bind(2, static_cast<int>(file.kind));
        insert.bind(3, digest);
        BindText(insert, 4, RecordedAt(file.kind, bytes));
        insert.bind(5, sourceId);
        // The blob is bound without a copy: `bytes` must stay alive until exec, which runs before
        // the loop moves on.
        insert.bindNoCopy(6, bytes.data(), static_cast<int>(bytes.size()));
        insert.exec();
        insert.reset();
        // Reads the new record's id straight after its insert; the side-row inserts that follow
        // would replace the last rowid.
        insertDecoded(inserts, file.kind, db_.getLastInsertRowid(), bytes);
        ++counts.added;
        ++added[static_cast<std::size_t>(file.kind)];
      }
    }
    addToRecordCounts(aircraftId, added);
    transaction.commit();
    return counts;
  }

  // `from` is compared with the whole stamp. `to` is compared with its first ten characters, so a
  // bare date as `to` takes in every time on that day. Either bound leaves out records with no
  // time. Without bounds, those records sort first.
  HistoryRows selectRecords(const HistoryQuery& q) const {
    std::string sql =
        "SELECT " + CheckedRecordColumns() + " FROM record r "
        "WHERE r.aircraft_id = (SELECT id FROM aircraft WHERE number = ?)";
    if (q.kind) sql += " AND r.kind = ?";
    if (!q.from.empty()) sql += " AND r.recorded_at >= ?";
    if (!q.to.empty()) sql += " AND substr(r.recorded_at, 1, 10) <= ?";
    sql += " ORDER BY r.recorded_at, r.id";
    const StatementLease select = statements_.lease(sql);
    // Binds in the same order the optional clauses were appended, so the placeholder numbers line
    // up.
    int index = 1;
    select->bind(index++, HistoryAircraftKey(q.aircraft));
    if (q.kind) select->bind(index++, static_cast<int>(*q.kind));
    if (!q.from.empty()) select->bind(index++, q.from);
    if (!q.to.empty()) select->bind(index++, q.to);
    return readRecords(*select);
  }

  // Adds each kind's new records to its running total, creating the row on an aircraft's first
  // import of that kind. It runs inside the import's transaction.
  void addToRecordCounts(std::int64_t aircraftId, const HistoryCounts& added) {
    const StatementLease lease =
        statements_.lease("INSERT INTO record_count (aircraft_id, kind, records) VALUES (?, ?, ?) "
                          "ON CONFLICT (aircraft_id, kind) DO UPDATE SET records = records + excluded.records");
    SQLite::Statement& add = *lease;
    for (std::size_t kind = 0; kind < kLogKindCount; ++kind) {
      if (added[kind] == 0) continue;
      add.bind(1, aircraftId);
      add.bind(2, static_cast<int>(kind));
      add.bind(3, static_cast<std::int64_t>(added[kind]));
      add.exec();
      add.reset();
    }
  }

  // Reads the kept totals instead of counting records. Kinds with no row stay 0, and out-of-range
  // kinds are ignored.
  HistoryCounts countRecords(std::string_view aircraftNumber) const {
    const StatementLease select = statements_.lease(
        "SELECT kind, records FROM record_count WHERE aircraft_id = (SELECT id FROM aircraft WHERE number = ?)");
    select->bind(1, HistoryAircraftKey(aircraftNumber));
    HistoryCounts counts{};
    while (select->executeStep()) {
      const int kind = select->getColumn(0).getInt();
      if (kind >= 0 && static_cast<std::size_t>(kind) < kLogKindCount)
        counts[static_cast<std::size_t>(kind)] = static_cast<std::size_t>(select->getColumn(1).getInt64());
    }
    return counts;
  }

  // The comparison (t.engine_side = ?) yields 1 or 0. Binding leftEngine against it picks the rows
  // whose side is EngineSideText(0), or every other side.
  HistoryRows selectNewestTrendLogs(std::string_view aircraftNumber, bool leftEngine, std::size_t count) const {
    // Walks the time index from the newest log back; the side is kept in the trend table.
    const StatementLease select =
        statements_.lease("SELECT " + CheckedRecordColumns() + " FROM record r "
                          "JOIN trend t ON t.record_id = r.id "
                          "WHERE r.aircraft_id = (SELECT id FROM aircraft WHERE number = ?) AND r.kind = ? "
                          "AND r.recorded_at IS NOT NULL AND (t.engine_side = ?) = ? "
                          "ORDER BY r.recorded_at DESC, r.id DESC LIMIT ?");
    select->bind(1, HistoryAircraftKey(aircraftNumber));
    select->bind(2, static_cast<int>(LogKind::Trend));
    select->bind(3, std::string(EngineSideText(0)));
    select->bind(4, leftEngine ? 1 : 0);
    // LIMIT takes a signed 64-bit value, so the count is clamped first.
    select->bind(5, static_cast<std::int64_t>(std::min<std::size_t>(count, INT64_MAX)));
    HistoryRows rows = readRecords(*select);
    // Rows come newest first from the index walk; reversing returns them oldest first.
    std::reverse(rows.records.begin(), rows.records.end());
    return rows;
  }

  // The rows of `select` (CheckedRecordColumns()) as records; a damaged row is counted and
  // left out, its contents never read.
  HistoryRows readRecords(SQLite::Statement& select) const {
    // Few files bring many records: each source is read once.
    std::map<std::int64_t, std::optional<std::pair<std::string, std::string>>> sources;
    // Result columns are 0 kind, 1 recorded_at, 2 source_id, 3 bytes and 4 a check flag that must
    // be 0.
    const StatementLease lease =
        statements_.lease("SELECT " + CheckedText("path", kLongestSourceText) + ", " +
                          CheckedText("downloaded_at", kLongestSourceText) + " FROM source WHERE id = ?");
    SQLite::Statement& source = *lease;
    HistoryRows rows;
    while (select.executeStep()) {
      const SQLite::Column kind = select.getColumn(0);
      const SQLite::Column blob = select.getColumn(3);
      const bool known = kind.getType() == SQLITE_INTEGER && kind.getInt64() >= 0 &&
                         kind.getInt64() < static_cast<std::int64_t>(kLogKindCount);
      const bool sound = known && !blob.isNull() && select.getColumn(4).getInt() == 0 &&
                         static_cast<std::size_t>(blob.getBytes()) == InfoOf(static_cast<LogKind>(kind.getInt())).recordSize;
      const std::int64_t sourceId = select.getColumn(2).getInt64();
      auto found = sources.find(sourceId);
      // A source is looked up only for a sound row. A missing source, or one with a NULL field, is
      // cached as empty, so every row using it is skipped without a second lookup.
      if (sound && found == sources.end()) {
        source.reset();
        source.bind(1, sourceId);
        std::optional<std::pair<std::string, std::string>> text;
        if (source.executeStep() && !source.getColumn(0).isNull() && !source.getColumn(1).isNull())
          text.emplace(source.getColumn(0).getString(), source.getColumn(1).getString());
        found = sources.emplace(sourceId, std::move(text)).first;
      }
      if (!sound || !found->second) {
        ++rows.skipped;
        continue;
      }
      HistoryRecord& r = rows.records.emplace_back();
      r.kind = static_cast<LogKind>(kind.getInt());
      r.recordedAt = select.getColumn(1).getString();
      r.source = found->second->first;
      r.downloadedAt = found->second->second;
      const auto* data = static_cast<const std::uint8_t*>(blob.getBlob());
      r.bytes.assign(data, data + blob.getBytes());
    }
    return rows;
  }

  // Lists only aircraft with at least one record, in order of number.
  std::vector<std::string> aircraftNumbers() const {
    const StatementLease select = statements_.lease(
        "SELECT number FROM aircraft a WHERE EXISTS (SELECT 1 FROM record r WHERE r.aircraft_id = a.id) ORDER BY number");
    std::vector<std::string> numbers;
    while (select->executeStep()) numbers.push_back(select->getColumn(0).getString());
    return numbers;
  }

  // The first check runs without a lock. Under the write lock the version is read again, because
  // another connection may have upgraded in between. For example, version 1 runs steps 1 and 2 and
  // then sets 3. A version that has already become 3 runs nothing and writes nothing.
  void upgrade() {
    // Opening a current store takes no write lock: readers do not wait for an import.
    if (db_.execAndGet("PRAGMA user_version").getInt() == kHistorySchemaVersion) return;
    SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
    const int version = db_.execAndGet("PRAGMA user_version").getInt();
    if (version > kHistorySchemaVersion)
      throw HistoryError("the log history " + db_.getFilename() + " was written by a newer version of the program");
    for (int step = version; step < kHistorySchemaVersion; ++step) db_.exec(kSchemaSteps[static_cast<std::size_t>(step)]);
    if (version != kHistorySchemaVersion) db_.exec("PRAGMA user_version = " + std::to_string(kHistorySchemaVersion));
    transaction.commit();
  }

  // INSERT OR IGNORE relies on the UNIQUE number: it creates the row once, and the select then
  // finds its id either way.
  std::int64_t aircraftIdFor(const std::string& number) {
    const StatementLease insert = statements_.lease("INSERT OR IGNORE INTO aircraft (number) VALUES (?)");
    insert->bind(1, number);
    insert->exec();
    const StatementLease select = statements_.lease("SELECT id FROM aircraft WHERE number = ?");
    select->bind(1, number);
    select->executeStep();
    return select->getColumn(0).getInt64();
  }

  std::int64_t sourceIdFor(const HistoryImportFile& file) {
    const StatementLease insert = statements_.lease("INSERT INTO source (path, downloaded_at) VALUES (?, ?)");
    insert->bind(1, file.source);
    insert->bind(2, file.downloadedAt);
    insert->exec();
    return db_.getLastInsertRowid();
  }

  // Several records may share a digest; the loop stops at the first one whose bytes match. The
  // reset before binding clears the previous search, and the reset after ends this read.
  static bool isStored(SQLite::Statement& find, std::int64_t aircraftId, LogKind kind, std::int64_t digest,
                       const Bytes& bytes) {
    find.reset();
    find.bind(1, aircraftId);
    find.bind(2, static_cast<int>(kind));
    find.bind(3, digest);
    bool stored = false;
    while (!stored && find.executeStep()) {
      const SQLite::Column blob = find.getColumn(0);
      stored = static_cast<std::size_t>(blob.getBytes()) == bytes.size() &&
               std::memcmp(blob.getBlob(), bytes.data(), bytes.size()) == 0;
    }
    find.reset();
    return stored;
  }

  // Writes the per-kind columns that queries can filter on, under the record's id.
  static void insertDecoded(DecodedInserts& inserts, LogKind kind, std::int64_t recordId, const Bytes& bytes) {
    switch (kind) {
      case LogKind::Trend: {
        const TrendRecord r = TrendRecord::decode(bytes);
        SQLite::Statement& insert = *inserts.trend;
        insert.bind(1, recordId);
        insert.bind(2, std::string(EngineSideText(r.engineSide)));
        insert.bind(3, std::string(TextOfField(r.engineSerial)));
        // The engine TSO is stored in hundredths and becomes hours as a real: 123456 gives
        // 1234.56.
        insert.bind(4, r.engineTso / 100.0);
        insert.bind(5, static_cast<double>(r.ngMargin));
        insert.bind(6, static_cast<double>(r.egtMargin));
        insert.exec();
        insert.reset();
        break;
      }
      case LogKind::Exceedance: {
        const ExceedanceRecord r = ExceedanceRecord::decode(bytes);
        const ExceedanceValues v = DeriveExceedanceValues(r);
        SQLite::Statement& insert = *inserts.exceedance;
        insert.bind(1, recordId);
        insert.bind(2, r.typeCode);
        insert.bind(3, std::string(TextOfField(v.typeName)));
        insert.bind(4, std::string(TextOfField(v.unit)));
        insert.bind(5, static_cast<double>(v.peak));
        insert.bind(6, r.timeAboveThreshold1);
        insert.exec();
        insert.reset();
        break;
      }
      case LogKind::Fault: {
        const FaultRecord r = FaultRecord::decode(bytes);
        // Only nonzero fault words get a row, holding the word's value under its name.
        for (const FaultWord& word : kFaultWords) {
          if (r.*word.field == 0) continue;
          inserts.fault->bind(1, recordId);
          inserts.fault->bind(2, word.name);
          inserts.fault->bind(3, static_cast<int>(r.*word.field));
          inserts.fault->exec();
          inserts.fault->reset();
        }
        break;
      }
      case LogKind::Data: {
        const DataLogRecord r = DataLogRecord::decode(bytes);
        SQLite::Statement& insert = *inserts.dataWindow;
        // Both windows of a data log get a row, numbered 1 and 2; a window with no valid stamp is
        // stored with a NULL time.
        for (int w = 0; w < 2; ++w) {
          insert.bind(1, recordId);
          insert.bind(2, w + 1);
          BindText(insert, 3, StampText(r.window[static_cast<std::size_t>(w)].time));
          insert.exec();
          insert.reset();
        }
        break;
      }
      case LogKind::Cumulative:
      case LogKind::Setup:
        break;  // their time stamp is all a query needs
    }
  }

  mutable SQLite::Database db_;
  // Declared after db_, so it is built from an open connection.
  mutable StatementCache statements_{db_};
};

}  // namespace

// One row reads "1 damaged row of the log history skipped"; any other count uses "rows".
std::string SkippedRowsMessage(std::size_t skipped) {
  return std::to_string(skipped) + (skipped == 1 ? " damaged row" : " damaged rows") +
         " of the log history skipped";
}

// Upper-cases the field text, so "ab12" and "AB12" are the same aircraft.
std::string HistoryAircraftKey(std::string_view number) {
  return ToUpperAscii(TextOfField(number));
}

namespace {

std::unique_ptr<HistoryStore> OpenStore(const std::string& name, const std::string& vfs) {
  try {
    return std::make_unique<SqliteHistoryStore>(name, vfs);
  } catch (const SQLite::Exception& error) {
    throw HistoryError("the log history " + name + " cannot be opened: " + error.what());
  }
}

}  // namespace

std::unique_ptr<HistoryStore> OpenSqliteHistoryStore(const std::filesystem::path& path) {
  // The path is refused when it is a symbolic link, and the open itself also passes OPEN_NOFOLLOW.
  if (IsSymbolicLink(path)) throw HistoryError("the log history " + path.string() + " is a symbolic link");
  return OpenStore(path.string(), {});
}

std::unique_ptr<HistoryStore> OpenMemoryHistoryStore(const std::string& name) {
  // Uses the memory file system with `name` as the key, with the same constructor and upgrade as a
  // file.
  return OpenStore(name, std::string(kMemoryHistoryVfs));
}

}  // namespace tavo
