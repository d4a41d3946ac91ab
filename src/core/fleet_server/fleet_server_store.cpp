/*
 * Writes the laptops' logs to a PostgreSQL fleet store and reads them back through libpqxx. A push
 * batch runs in one transaction: COPY fills a temporary table with each log's hex bytes and
 * decoded fields, one statement inserts the logs not yet held and adds their counts per aircraft
 * and kind to log_count, and a second adds one download row per file. Reads are single statements
 * on a nontransaction whose rows are checked on the server by kCheckedLogColumns and filtered by
 * StoredLogsOf. Server calls go through GuardFleetServer so that library exceptions arrive as
 * FleetServerError, and the constructor refuses a store that is missing or of a newer layout.
 */
#include "core/fleet_server/fleet_server_store.h"

#include <libpq-fe.h>
#include <pqxx/pqxx>

#include <algorithm>
#include <array>
#include <tuple>
#include <charconv>
#include <cstdio>
#include <map>

#include "core/history/checked_record_columns.h"
#include "core/history/record_time.h"
#include "core/logs/common/iso_date_time.h"
#include "core/logs/flight/exceedance_types.h"
#include "core/logs/flight/trend_record.h"
#include "core/text/ascii_text.h"
#include "fleet_schema_sql.h"

namespace tavo {
namespace {

// One field of a COPY row; no text is SQL's null.
struct CopyValue {
  // Fields the log's kind does not use stay empty and reach the table as NULL.
  std::optional<std::string> text;
};
using CopyRow = std::array<CopyValue, 14>;

}  // namespace
}  // namespace tavo

// How the COPY stream writes a CopyValue (it escapes the text).
template <>
struct pqxx::string_traits<tavo::CopyValue> {
  static constexpr const char* name() noexcept { return "CopyValue"; }
  // With has_null and is_null the COPY stream can write an empty CopyValue as NULL; to_string
  // dereferences text, so it relies on nulls being recognised through is_null first.
  static constexpr bool has_null() noexcept { return true; }
  static bool is_null(const tavo::CopyValue& value) { return !value.text; }
  static tavo::CopyValue null() { return {}; }
  static void from_string(const char text[], tavo::CopyValue& value) { value.text = text; }
  static std::string to_string(const tavo::CopyValue& value) { return *value.text; }
};

namespace tavo {
namespace {

// libpq waits this long for a server that does not answer, unless the address says otherwise.
constexpr const char* kConnectTimeoutSeconds = "10";

// With no format given, to_chars writes the shortest text that reads back as the same double, e.g.
// 12.5 gives "12.5".
std::string NumberText(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return {buffer, end};
}

// Two lowercase digits per byte, high half first: byte 167 gives 'a' (167 >> 4 = 10) then '7' (167
// & 15), which decode(bytes_hex, 'hex') in kInsertNew turns back into the bytes.
std::string Hex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// A record with no time gets NULL recorded_at, which kSelectLogs sorts first and StoredLogsOf
// reads back as an empty string.
std::optional<std::string> Text(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// The COPY row of one log: its bytes and the decoded fields the readers use.
CopyRow CopyRowOf(std::size_t line, const FleetLog& log) {
  // Field positions follow kIncomingColumns; row[0] is the index in the batch, which kInsertNew
  // orders by so the logs are stored in the batch's order.
  CopyRow row;
  row[0].text = std::to_string(line);
  row[1].text = log.aircraft;
  row[2].text = std::to_string(static_cast<int>(log.kind));
  row[3].text = Hex(log.bytes);
  row[4].text = Text(RecordedAt(log.kind, log.bytes));
  row[5].text = log.source;
  row[6].text = log.downloadedAt;
  if (log.kind == LogKind::Trend) {
    const TrendRecord r = TrendRecord::decode(log.bytes);
    row[7].text = std::to_string(r.engineSide);
    row[8].text = std::string(TextOfField(r.engineSerial));
    // The column holds hours, so the record's value is divided by 100: 123456 is written as
    // 1234.56.
    row[9].text = NumberText(r.engineTso / 100.0);
    row[10].text = NumberText(r.ngMargin);
    row[11].text = NumberText(r.egtMargin);
  } else if (log.kind == LogKind::Exceedance) {
    const ExceedanceRecord r = ExceedanceRecord::decode(log.bytes);
    row[12].text = std::to_string(r.typeCode);
    row[13].text = NumberText(DeriveExceedanceValues(r).peak);
  }
  return row;
}

// The COPY writes each CopyRow position into the column of the same index here, so this list,
// CopyRow and kCreateIncoming must stay in the same order.
constexpr const char* kIncomingColumns[] = {"line",           "aircraft",     "kind",      "bytes_hex",
                                            "recorded_at",    "source",       "downloaded_at", "engine_side",
                                            "engine_serial",  "engine_tso_hours", "ng_margin", "egt_margin",
                                            "exceedance_type", "exceedance_peak"};

// ON COMMIT DROP removes the table when storeLogs commits, and a rolled-back transaction removes
// it too, so each batch creates it anew.
constexpr const char* kCreateIncoming =
    "CREATE TEMPORARY TABLE incoming (line integer, aircraft text, kind smallint, bytes_hex text, "
    "recorded_at text, source text, downloaded_at text, engine_side smallint, engine_serial text, "
    "engine_tso_hours double precision, ng_margin double precision, egt_margin double precision, "
    "exceedance_type smallint, exceedance_peak double precision) ON COMMIT DROP";

// The new logs of the batch go in (each once, in the batch's order); what they added is
// counted per aircraft and kind in the same statement.
constexpr const char* kInsertNew =
    "WITH added AS ("
    " INSERT INTO tavo_fleet.log (aircraft, kind, digest, bytes, recorded_at, source, downloaded_at,"
    "   first_stored_by, engine_side, engine_serial, engine_tso_hours, ng_margin, egt_margin,"
    "   exceedance_type, exceedance_peak)"
    " SELECT aircraft, kind, sha256(b), b, recorded_at, source, downloaded_at, $1, engine_side,"
    "   engine_serial, engine_tso_hours, ng_margin, egt_margin, exceedance_type, exceedance_peak"
    " FROM (SELECT *, decode(bytes_hex, 'hex') AS b FROM incoming ORDER BY line) i"
    " ON CONFLICT DO NOTHING RETURNING aircraft, kind),"
    " counted AS (INSERT INTO tavo_fleet.log_count (aircraft, kind, added)"
    "   SELECT aircraft, kind, count(*) FROM added GROUP BY aircraft, kind RETURNING added)"
    " SELECT coalesce(sum(added), 0) FROM counted";

// A download row of a downloaded file, not of an upload file (".up", in any letter case), which
// holds edits rather than a download.
constexpr const char* kNotAnUpload = "upper(right(source, 3)) <> '.UP'";

// An aircraft's newest download: laptop, downloaded_at.
const std::string kSelectLastDownload = "SELECT laptop, downloaded_at FROM tavo_fleet.download WHERE aircraft = $1 AND " +
                                        std::string(kNotAnUpload) + " ORDER BY downloaded_at DESC LIMIT 1";

// One row per file (aircraft, download time, source) with its logs counted by kind number, as
// CopyRowOf wrote them; all the batch's logs are counted, not only the new ones, and a file sent
// again keeps its first row through ON CONFLICT DO NOTHING.
constexpr const char* kInsertDownloads =
    "INSERT INTO tavo_fleet.download (aircraft, laptop, downloaded_at, source, data_logs, exceedance_logs,"
    " fault_logs, trend_logs, cumulative_logs, setup_logs)"
    " SELECT aircraft, $1, downloaded_at, source, count(*) FILTER (WHERE kind = 0),"
    " count(*) FILTER (WHERE kind = 1), count(*) FILTER (WHERE kind = 2), count(*) FILTER (WHERE kind = 3),"
    " count(*) FILTER (WHERE kind = 4), count(*) FILTER (WHERE kind = 5)"
    " FROM incoming GROUP BY aircraft, downloaded_at, source ON CONFLICT DO NOTHING";

// The columns every log query reads, checked on the server before their contents are sent:
// 0 kind, 1 recorded_at (NULL when there is none or it is too long), 2 source (NULL when too
// long), 3 downloaded_at (likewise), 4 bytes (NULL unless exactly one record of the kind),
// 5 first_stored_by (likewise), 6 true when recorded_at is too long.
std::string CheckedLogColumns() {
  // Maps each kind to its record size, so bytes come back only at that exact length: a kind of
  // size 64 whose stored bytes are 63 long reads as NULL bytes and is skipped.
  std::string size = "CASE kind";
  for (const LogKindInfo& info : LogKinds())
    size += " WHEN " + std::to_string(static_cast<int>(info.kind)) + " THEN " + std::to_string(info.recordSize);
  size += " END";
  // The column itself when it is at most longest bytes long, else NULL, so an oversized text is
  // never sent to the laptop.
  const auto text = [](const std::string& column, int longest) {
    return "CASE WHEN octet_length(" + column + ") <= " + std::to_string(longest) + " THEN " + column + " END";
  };
  return "kind, " + text("recorded_at", kLongestTimeText) + ", " + text("source", kLongestSourceText) + ", " +
         text("downloaded_at", kLongestSourceText) + ", CASE WHEN octet_length(bytes) = " + size +
         " THEN bytes END, " + text("first_stored_by", kLongestSourceText) +
         ", coalesce(octet_length(recorded_at) > " + std::to_string(kLongestTimeText) + ", false)";
}
// Built once when the program starts and reused by every log query.
const std::string kCheckedLogColumns = CheckedLogColumns();

// Records of one aircraft, oldest first: logs without a valid date before all others, then in
// the order the server stored them. $2: a kind or -1; $3, $4: days or ''.
const std::string kSelectLogs =
    "SELECT " + kCheckedLogColumns + " FROM tavo_fleet.log"
    " WHERE aircraft = $1 AND ($2 = -1 OR kind = $2) AND ($3 = '' OR recorded_at >= $3)"
    " AND ($4 = '' OR substr(recorded_at, 1, 10) <= $4)"
    " ORDER BY recorded_at NULLS FIRST, stored_order";

// The rows of a query of kCheckedLogColumns; a damaged row (a kind this program does not know,
// bytes that are not one record of the kind, a text too long) is counted and left out.
FleetStoredLogs StoredLogsOf(const pqxx::result& rows) {
  FleetStoredLogs logs;
  for (const pqxx::row& row : rows) {
    const int kind = row[0].as<int>();
    // Of the checked text columns only recorded_at may be NULL; an unknown kind, wrong-size bytes
    // or an overlong text makes the row count as skipped instead of failing the read.
    const bool sound = kind >= 0 && static_cast<std::size_t>(kind) < kLogKindCount && !row[2].is_null() &&
                       !row[3].is_null() && !row[4].is_null() && !row[5].is_null() && !row[6].as<bool>();
    if (!sound) {
      ++logs.skipped;
      continue;
    }
    FleetStoredLog& log = logs.logs.emplace_back();
    log.record.kind = static_cast<LogKind>(kind);
    log.record.recordedAt = row[1].is_null() ? std::string() : row[1].as<std::string>();
    log.record.source = row[2].as<std::string>();
    log.record.downloadedAt = row[3].as<std::string>();
    // binarystring decodes the bytea value into raw bytes.
    const pqxx::binarystring bytes(row[4]);
    log.record.bytes.assign(bytes.begin(), bytes.end());
    log.storedBy = row[5].as<std::string>();
  }
  return logs;
}

// Drops the storing laptop of each log but keeps the count of skipped rows.
HistoryRows HistoryRowsOf(FleetStoredLogs stored) {
  HistoryRows rows;
  rows.skipped = stored.skipped;
  rows.records.reserve(stored.logs.size());
  for (FleetStoredLog& log : stored.logs) rows.records.push_back(std::move(log.record));
  return rows;
}

// The store's layout version; nothing when the database holds no fleet store.
std::optional<int> SchemaVersion(pqxx::transaction_base& tx) {
  // to_regclass yields NULL rather than an error for a missing table, so the check neither fails
  // nor aborts the transaction in a database without a fleet store.
  const pqxx::result exists = tx.exec("SELECT to_regclass('tavo_fleet.schema_version') IS NOT NULL");
  if (!exists[0][0].as<bool>()) return std::nullopt;
  // An empty version table gives max() as NULL, which as<int>(0) reads as version 0.
  return tx.exec("SELECT max(version) FROM tavo_fleet.schema_version")[0][0].as<int>(0);
}

// Only a newer layout is refused; an equal or older version number passes.
void RefuseNewer(int version) {
  if (version > kFleetSchemaVersion)
    throw FleetServerError(FleetFailure::SchemaNewer,
                           "The fleet server's store has layout version " + std::to_string(version) +
                               ", newer than this program's " + std::to_string(kFleetSchemaVersion) +
                               ": update tavoground on this laptop");
}

}  // namespace

std::string_view FleetSchemaSql() { return kFleetSchemaSqlText; }

// libpq parses the address, a URL or key=value text, and every option that is set is written back
// as keyword='value' with backslashes and single quotes escaped, so a value it's becomes 'it\'s'.
std::string FleetConnectionString(const std::string& address) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(address.c_str(), &error);
  if (!options) {
    // The message may be null, which the fallback text covers; trailing newlines are then trimmed
    // so it reads inside the sentence.
    std::string reason = error ? error : "it cannot be read";
    PQfreemem(error);
    while (!reason.empty() && reason.back() == '\n') reason.pop_back();
    throw FleetServerError(FleetFailure::Other, "The fleet server address is not valid: " + reason);
  }
  std::string conninfo;
  bool password = false;
  bool timeout = false;
  // The parsed array holds every keyword libpq knows and ends at a null keyword; options the
  // address leaves unset have a null value and are skipped.
  for (const PQconninfoOption* o = options; o->keyword; ++o) {
    if (!o->val) continue;
    const std::string keyword = o->keyword;
    // Only a non-empty password is refused.
    if (keyword == "password" && *o->val) password = true;
    if (keyword == "connect_timeout") timeout = true;
    std::string value;
    for (const char* c = o->val; *c; ++c) {
      if (*c == '\\' || *c == '\'') value += '\\';
      value += *c;
    }
    conninfo += keyword + "='" + value + "' ";
  }
  PQconninfoFree(options);
  if (password)
    throw FleetServerError(FleetFailure::Other,
                           "The fleet server address holds a password; keep passwords in the libpq password file "
                           "(~/.pgpass, readable by its owner only) or service file instead");
  // Added only when the address sets no timeout of its own, so a given connect_timeout wins.
  if (!timeout) conninfo += std::string("connect_timeout=") + kConnectTimeoutSeconds;
  return conninfo;
}

// The reads below are each one statement on tables that are only ever inserted into: they run
// without BEGIN and COMMIT, one round trip each (the fleet overview makes many).
struct FleetServerStore::Connection {
  // The connection opens as soon as the Connection is constructed, so a server that cannot be
  // reached throws here.
  explicit Connection(const std::string& address) : db(FleetConnectionString(address)) {}
  pqxx::connection db;
};

FleetServerStore::FleetServerStore(const std::string& address, std::string laptop) : laptop_(std::move(laptop)) {
  GuardFleetServer("be opened", [&] {
    // Connecting and checking the layout both run inside the guard, so a failure leaves no
    // half-opened store.
    connection_ = std::make_unique<Connection>(address);
    // A read-only transaction that is never committed, so the check changes nothing on the server.
    pqxx::read_transaction tx(connection_->db);
    const std::optional<int> version = SchemaVersion(tx);
    if (!version)
      throw FleetServerError(FleetFailure::SchemaMissing,
                             "The fleet server's database holds no fleet store; its owner runs "
                             "\"tavoground-cli fleet init-server\" first");
    RefuseNewer(*version);
  });
}

FleetServerStore::~FleetServerStore() = default;

// Every log's size is checked before the empty-batch return and before the guard, so one wrong
// record throws a plain HistoryError and nothing reaches the server.
std::size_t FleetServerStore::storeLogs(std::span<const FleetLog> logs) {
  for (const FleetLog& log : logs)
    if (log.bytes.size() != InfoOf(log.kind).recordSize)
      throw HistoryError("a " + std::string(InfoOf(log.kind).title) + " record of " + log.source +
                         " has the wrong size");
  // An empty batch returns 0 without a round trip.
  if (logs.empty()) return 0;
  return GuardFleetServer("store the logs", [&] {
    pqxx::work tx(connection_->db);
    tx.exec(kCreateIncoming);
    {
      // The COPY must complete before the next statement runs on tx, which this block's scope
      // ensures.
      pqxx::stream_to copy(tx, "incoming", std::vector<std::string>(std::begin(kIncomingColumns), std::end(kIncomingColumns)));
      for (std::size_t i = 0; i < logs.size(); ++i)
        copy << std::apply([](const auto&... values) { return std::make_tuple(values...); }, CopyRowOf(i, logs[i]));
      copy.complete();
    }
    // $1 fills first_stored_by with this laptop; the sum of the added counts is the number of new
    // logs, so a batch of 10 with 7 already held returns 3.
    const auto added = tx.exec_params(kInsertNew, laptop_)[0][0].as<std::size_t>();
    // The download rows go in the same transaction, so logs, counts and download rows are all
    // committed together or none are.
    tx.exec_params(kInsertDownloads, laptop_);
    tx.commit();
    return added;
  });
}

bool FleetServerStore::refreshStatistics() {
  try {
    // Runs outside a transaction, and any failure is answered with false.
    pqxx::nontransaction(connection_->db).exec("SELECT tavo_fleet.refresh_statistics()");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

HistoryImportCounts FleetServerStore::importFiles(std::string_view aircraft, std::span<const HistoryImportFile> files) {
  std::vector<FleetLog> logs;
  // Each file's records become logs under the aircraft's history key, keeping the file's kind,
  // source and download time.
  for (const HistoryImportFile& file : files)
    for (const Bytes& bytes : file.records)
      logs.push_back({HistoryAircraftKey(aircraft), file.kind, file.source, file.downloadedAt, bytes});
  HistoryImportCounts counts;
  counts.added = storeLogs(logs);
  // Whatever storeLogs did not add counts as already stored: 12 records with 5 new give 7.
  counts.alreadyStored = logs.size() - counts.added;
  return counts;
}

FleetStoredLogs FleetServerStore::storedLogs(std::string_view aircraft) const {
  return GuardFleetServer("be read", [&] {
    pqxx::nontransaction tx(connection_->db);
    // -1 and the empty strings switch off kSelectLogs' kind and day filters.
    return StoredLogsOf(tx.exec_params(kSelectLogs, HistoryAircraftKey(aircraft), -1, "", ""));
  });
}

HistoryRows FleetServerStore::query(const HistoryQuery& q) const {
  return GuardFleetServer("be read", [&] {
    pqxx::nontransaction tx(connection_->db);
    // A query without a kind passes -1, which selects every kind.
    const int kind = q.kind ? static_cast<int>(*q.kind) : -1;
    return HistoryRowsOf(StoredLogsOf(tx.exec_params(kSelectLogs, HistoryAircraftKey(q.aircraft), kind, q.from, q.to)));
  });
}

std::vector<std::string> FleetServerStore::aircraft() const {
  return GuardFleetServer("be read", [&] {
    pqxx::nontransaction tx(connection_->db);
    std::vector<std::string> numbers;
    // Aircraft are read from log_count, which holds a row for each aircraft and kind that a batch
    // added logs to.
    for (const pqxx::row& row : tx.exec("SELECT DISTINCT aircraft FROM tavo_fleet.log_count ORDER BY aircraft"))
      numbers.push_back(row[0].as<std::string>());
    return numbers;
  });
}

HistoryCounts FleetServerStore::countsByKind(std::string_view aircraft) const {
  return GuardFleetServer("be read", [&] {
    pqxx::nontransaction tx(connection_->db);
    HistoryCounts counts{};
    // Each batch that adds logs inserts its own log_count rows, so the counts are summed per kind.
    for (const pqxx::row& row : tx.exec_params("SELECT kind, sum(added) FROM tavo_fleet.log_count "
                                               "WHERE aircraft = $1 GROUP BY kind",
                                               HistoryAircraftKey(aircraft))) {
      const int kind = row[0].as<int>();
      // Rows of a kind this program does not know are ignored, and kinds with no rows stay 0.
      if (kind >= 0 && static_cast<std::size_t>(kind) < kLogKindCount)
        counts[static_cast<std::size_t>(kind)] = row[1].as<std::size_t>();
    }
    return counts;
  });
}

HistoryRows FleetServerStore::newestTrendLogs(std::string_view aircraft, bool leftEngine, std::size_t count) const {
  return GuardFleetServer("be read", [&] {
    pqxx::nontransaction tx(connection_->db);
    // The newest rows are selected first so LIMIT keeps them; leftEngine true matches engine_side
    // 0, and count is capped to fit the 64-bit parameter.
    HistoryRows rows = HistoryRowsOf(StoredLogsOf(tx.exec_params(
        "SELECT " + kCheckedLogColumns + " FROM tavo_fleet.log"
        " WHERE aircraft = $1 AND kind = $2 AND recorded_at IS NOT NULL AND (engine_side = 0) = $3"
        " ORDER BY recorded_at DESC NULLS LAST, stored_order DESC LIMIT $4",
        HistoryAircraftKey(aircraft), static_cast<int>(LogKind::Trend), leftEngine,
        static_cast<long long>(std::min<std::size_t>(count, INT64_MAX)))));
    // Reversed so the records run oldest first like the other reads: a count of 5 gives the five
    // newest, oldest to newest.
    std::reverse(rows.records.begin(), rows.records.end());
    return rows;
  });
}

std::optional<FleetDownload> FleetServerStore::lastDownload(std::string_view aircraft) const {
  return GuardFleetServer("be read", [&]() -> std::optional<FleetDownload> {
    pqxx::nontransaction tx(connection_->db);
    const std::string key = HistoryAircraftKey(aircraft);
    // The newest download that is not an upload; nothing when the aircraft has none.
    const pqxx::result last = tx.exec_params(kSelectLastDownload, key);
    if (last.empty()) return std::nullopt;
    FleetDownload download{last[0][0].as<std::string>(), last[0][1].as<std::string>(), 0};
    // The session's exceedance logs: that laptop's files of the hour before (times are compared
    // as ISO texts, so a time a laptop wrote wrongly cannot fail the query).
    const std::string from = IsoUtcText(ParseIsoUtc(download.downloadedAt).value_or(std::chrono::sys_seconds{}) - std::chrono::hours(1));
    download.exceedanceLogs =
        tx.exec_params("SELECT coalesce(sum(exceedance_logs), 0) FROM tavo_fleet.download WHERE aircraft = $1"
                       " AND laptop = $2 AND downloaded_at >= $3 AND downloaded_at <= $4",
                       key, download.laptop, from, download.downloadedAt)[0][0]
            .as<int>();
    return download;
  });
}

// The same query as lastDownload, returning only the time.
std::optional<std::string> FleetServerStore::lastDownloadedAt(std::string_view aircraft) const {
  return GuardFleetServer("be read", [&]() -> std::optional<std::string> {
    pqxx::nontransaction tx(connection_->db);
    const pqxx::result last = tx.exec_params(kSelectLastDownload, HistoryAircraftKey(aircraft));
    if (last.empty()) return std::nullopt;
    return last[0][1].as<std::string>();
  });
}

bool InitFleetServer(const std::string& address) {
  return GuardFleetServer("be set up", [&] {
    // Opens its own connection, since the store's constructor refuses a database without a fleet
    // store.
    pqxx::connection db(FleetConnectionString(address));
    pqxx::work tx(db);
    // An existing store of this or an older layout leaves the transaction uncommitted and returns
    // false; a newer one throws.
    if (const std::optional<int> version = SchemaVersion(tx)) {
      RefuseNewer(*version);
      return false;
    }
    // The whole schema script runs in this transaction, so it is created completely or not at all.
    tx.exec(std::string(FleetSchemaSql()));
    tx.commit();
    return true;
  });
}

}  // namespace tavo
