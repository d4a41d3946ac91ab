// Rows of the log history as a damaged or hostile store holds them. The input is a list of
// rows, each a form byte, a kind byte, a length (two bytes, little-endian) and that many
// bytes. The form's low two bits say how the bytes are stored (blob, text, integer, NULL), the
// next one that the kind is stored as text, the next that the recorded time is a long text,
// and for a row of the trend kind the next says which engine it is of. The trend logs of the
// first such row's engine are read as the trend chart reads them.
// The rows replace what the store held; it must give back only whole records of known kinds,
// count every other row as skipped, and list and export what it gives.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/export/log_csv.h"
#include "core/history/history_queries.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/flight/flight_values.h"
#include "fuzz_sandbox.h"

namespace tavo::fuzz {
namespace {

// The store, made once in memory, and a second, raw connection to the same database that
// writes rows as damage would.
struct Stores {
  Stores() {
    const std::string name = "/history.sqlite";
    store = OpenMemoryHistoryStore(name);
    const HistoryImportFile seed{LogKind::Setup, "seed", "2024-01-01T00:00:00Z", {Bytes(InfoOf(LogKind::Setup).recordSize)}};
    store->importFiles("N1", std::span(&seed, 1));
    Require(sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE, std::string(kMemoryHistoryVfs).c_str()) ==
                SQLITE_OK,
            "store cannot be opened raw");
    // The rows are thrown away at the next input: no journal to roll them back.
    sqlite3_exec(raw, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(raw,
                       "INSERT INTO record (aircraft_id, kind, digest, recorded_at, source_id, bytes) "
                       "VALUES (1, ?, 0, ?, 1, ?)",
                       -1, &insert, nullptr);
    sqlite3_prepare_v2(raw, "INSERT INTO trend VALUES (last_insert_rowid(), ?, 'S', 0, 0, 0)", -1, &insertTrend,
                       nullptr);
  }
  std::unique_ptr<HistoryStore> store;
  sqlite3* raw = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* insertTrend = nullptr;
};

struct PutResult {
  std::size_t rows = 0;
  std::optional<bool> firstTrendLeft;  // the engine of the first trend row
};

PutResult PutRows(Stores& stores, std::span<const std::uint8_t> input) {
  sqlite3_exec(stores.raw, "BEGIN; DELETE FROM trend; DELETE FROM record;", nullptr, nullptr, nullptr);
  PutResult put;
  while (input.size() >= 4) {
    const std::uint8_t form = input[0];
    const std::uint8_t kind = input[1];
    const std::size_t length = std::min<std::size_t>(input[2] | input[3] << 8, input.size() - 4);
    const auto bytes = input.subspan(4, length);
    input = input.subspan(4 + length);
    sqlite3_stmt* insert = stores.insert;
    sqlite3_reset(insert);
    const std::string kindText = std::to_string(kind);
    if ((form & 4) != 0)
      sqlite3_bind_text(insert, 1, kindText.c_str(), -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_int(insert, 1, static_cast<std::int8_t>(kind));
    const std::string time = (form & 8) != 0 ? std::string(600, '9') : "2024-02-03T04:05:06";
    sqlite3_bind_text(insert, 2, time.c_str(), -1, SQLITE_TRANSIENT);
    switch (form & 3) {
      case 0: sqlite3_bind_blob(insert, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT); break;
      case 1:
        sqlite3_bind_text(insert, 3, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
        break;
      case 2: sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(bytes.size())); break;
      default: sqlite3_bind_null(insert, 3); break;
    }
    if (sqlite3_step(insert) != SQLITE_DONE) continue;
    ++put.rows;
    if (kind != static_cast<std::uint8_t>(LogKind::Trend)) continue;
    const bool left = (form & 16) != 0;
    sqlite3_reset(stores.insertTrend);
    sqlite3_bind_text(stores.insertTrend, 1, std::string(EngineSideText(left ? 0 : 1)).c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stores.insertTrend) == SQLITE_DONE && !put.firstTrendLeft) put.firstTrendLeft = left;
  }
  sqlite3_exec(stores.raw, "COMMIT;", nullptr, nullptr, nullptr);
  return put;
}

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  static Stores stores;
  const PutResult put = PutRows(stores, std::span(data, size));

  const HistoryRows all = stores.store->query({"N1", std::nullopt, {}, {}});
  Require(all.records.size() + all.skipped == put.rows, "a row was neither given back nor counted as skipped");
  std::vector<Bytes> byKind[kLogKindCount];
  for (const HistoryRecord& record : all.records) {
    Require(record.bytes.size() == InfoOf(record.kind).recordSize, "a record of the wrong size was given back");
    HistoryListLine(record);
    byKind[static_cast<std::size_t>(record.kind)].push_back(record.bytes);
  }
  for (const LogKindInfo& info : LogKinds())
    if (const auto& records = byKind[static_cast<std::size_t>(info.kind)]; !records.empty()) LogCsv(info.kind, records);
  if (put.firstTrendLeft) {
    const HistoryRows trend = stores.store->newestTrendLogs("N1", *put.firstTrendLeft, 25);
    Require(!trend.records.empty() || trend.skipped > 0, "a trend row was neither given back nor counted as skipped");
    DecodeTrendLogs(trend.records);
  }
  return 0;
}
