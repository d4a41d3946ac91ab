/*
 * Checks the SQLite history store. Importing an aircraft's log files stores each record once per
 * aircraft: a digest finds the candidates and their bytes decide. Queries select by aircraft, kind
 * and inclusive date range and come back in date order. The tests also cover per-kind counts and
 * their rebuild for a first-layout file, the layout version and WAL mode, and refusal of links,
 * non-databases and newer layouts. Further tests cover the pending-note retry confined to the
 * database's aircraft, waiting on another writer, and all-or-nothing imports when killed at any
 * disk step.
 */
#include "core/history/sqlite_history_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>

#include "core/history/history_import.h"
#include "core/history/history_queries.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_logs.h"
#include "support/file_bytes.h"
#include "support/kill_harness.h"
#include "support/sqlite_kill_points.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

struct HistoryFixture {
  HistoryFixture() { fs::create_directories(aircraftDir); }

  // This imports under "n123" while the queries use "N123", because the store trims aircraft names
  // and makes them upper case, as later tests show.
  HistoryImportCounts importAircraft() {
    const auto files = AircraftLogFiles(aircraftDir);
    return ImportLogFiles(*store, "n123", files).counts;
  }

  // An empty from or to leaves that side of the date range open.
  std::vector<HistoryRecord> all(std::optional<LogKind> kind = std::nullopt, std::string from = {},
                                 std::string to = {}) const {
    return store->query({"N123", kind, std::move(from), std::move(to)}).records;
  }

  TempDir dir;
  fs::path aircraftDir = dir.path() / "AIR_CATA" / "N123";
  // This is declared after dir, and members are built in declaration order, so the temporary
  // folder exists before the store file is opened in it.
  std::unique_ptr<HistoryStore> store = OpenSqliteHistoryStore(dir.path() / "history.sqlite");
};

template <class Record>
std::vector<Bytes> Encoded(const std::vector<Record>& records) {
  std::vector<Bytes> out;
  for (const auto& r : records) out.push_back(r.encode());
  return out;
}

std::vector<Bytes> StoredBytes(const std::vector<HistoryRecord>& records) {
  std::vector<Bytes> out;
  for (const auto& r : records) out.push_back(r.bytes);
  return out;
}

// Sorting makes the comparisons ignore the order in which records are stored or returned.
std::vector<Bytes> Sorted(std::vector<Bytes> bytes) {
  std::sort(bytes.begin(), bytes.end());
  return bytes;
}

TEST(HistoryStore, ImportOfADownloadedAircraftStoresEachRecordOnceAndGivesItsBytesBack) {
  HistoryFixture f;
  // The counts are data, exceedance, fault and trend logs, judged by the checks in this and later
  // tests.
  const SampleLogs logs = GenerateSampleLogs(7, {5, 100, 100, 100});
  ASSERT_TRUE(WriteSampleLogsToAircraft(logs, f.aircraftDir));

  const HistoryImportCounts first = f.importAircraft();
  // The 405 logs, plus the one cumulative and the one setup record that the sample also writes.
  EXPECT_EQ(first.added, 5u + 100 + 100 + 100 + 1 + 1);
  EXPECT_EQ(first.alreadyStored, 0u);

  EXPECT_EQ(Sorted(StoredBytes(f.all(LogKind::Data))), Sorted(Encoded(logs.data)));
  EXPECT_EQ(Sorted(StoredBytes(f.all(LogKind::Exceedance))), Sorted(Encoded(logs.xcd)));
  EXPECT_EQ(Sorted(StoredBytes(f.all(LogKind::Fault))), Sorted(Encoded(logs.fault)));
  EXPECT_EQ(Sorted(StoredBytes(f.all(LogKind::Trend))), Sorted(Encoded(logs.trend)));
  EXPECT_EQ(StoredBytes(f.all(LogKind::Cumulative)), std::vector<Bytes>{logs.cumulative.encode()});
  EXPECT_EQ(StoredBytes(f.all(LogKind::Setup)), std::vector<Bytes>{logs.setup.encode()});
  // The aircraft is listed under its upper-case name.
  EXPECT_EQ(f.store->aircraft(), std::vector<std::string>{"N123"});

  // The same files again change nothing.
  const HistoryImportCounts again = f.importAircraft();
  EXPECT_EQ(again.added, 0u);
  // A second import of the same files finds every record already stored and adds none.
  EXPECT_EQ(again.alreadyStored, first.added);
  EXPECT_EQ(f.all().size(), first.added);
}

TEST(HistoryStore, OverlappingBackupAddsNothingAndALaterDownloadAddsExactlyTheNewLogs) {
  HistoryFixture f;
  SampleLogs logs = GenerateSampleLogs(11, {1, 4, 4, 6});
  ASSERT_TRUE(WriteSampleLogsToAircraft(logs, f.aircraftDir));
  const fs::path trendDir = f.aircraftDir / "HUSK" / "trend";
  // The backup holds the first four of the same trend logs.
  WriteBytes(trendDir / "trend.bak",
            EncodeLogFile(std::vector<TrendRecord>(logs.trend.begin(), logs.trend.begin() + 4)));
  // The 1 + 4 + 4 + 6 logs plus cumulative and setup make 17; the backup's four overlap and add
  // nothing.
  EXPECT_EQ(f.importAircraft().added, 1u + 4 + 4 + 6 + 1 + 1);

  // Next download: the unit kept the old logs (not erased) and recorded three more.
  const SampleLogs later = GenerateSampleLogs(12, {0, 0, 0, 3});
  // The backup now holds the six earlier logs, and the download holds those six followed by the
  // three new ones.
  WriteBytes(trendDir / "trend.bak", EncodeLogFile(logs.trend));
  std::vector<TrendRecord> trend = logs.trend;
  trend.insert(trend.end(), later.trend.begin(), later.trend.end());
  WriteBytes(trendDir / "trend.dn", EncodeLogFile(trend));

  const HistoryImportCounts counts = f.importAircraft();
  // Only the three new logs are added; the nine others are already stored.
  EXPECT_EQ(counts.added, 3u);
  EXPECT_EQ(Sorted(StoredBytes(f.all(LogKind::Trend))), Sorted(Encoded(trend)));
}

TEST(HistoryStore, SameBytesAreKeptPerAircraftAndRepeatsInsideOneFileOnce) {
  HistoryFixture f;
  const TrendRecord record = GenerateSampleLogs(3, {0, 0, 0, 1}).trend[0];
  const HistoryImportFile file{LogKind::Trend, "trend.dn", "2024-01-01T00:00:00Z",
                               {record.encode(), record.encode()}};
  // The record appears twice in the one file but is stored once.
  EXPECT_EQ(f.store->importFiles("N123", {&file, 1}).added, 1u);
  // The same bytes under another aircraft are stored again; " n456 " is trimmed and made upper
  // case.
  EXPECT_EQ(f.store->importFiles(" n456 ", {&file, 1}).added, 1u);
  EXPECT_EQ(f.store->aircraft(), (std::vector<std::string>{"N123", "N456"}));
}

TEST(HistoryStore, AFailingImportStoresNothingOfIt) {
  HistoryFixture f;
  const SampleLogs logs = GenerateSampleLogs(5, {0, 0, 0, 3});
  const std::vector<HistoryImportFile> files = {
      {LogKind::Trend, "trend.dn", "2024-01-01T00:00:00Z", Encoded(logs.trend)},
      {LogKind::Fault, "fault.dn", "2024-01-01T00:00:00Z", {Bytes(10, 0)}},  // not a fault record
  };
  // The second file's 10-byte record does not decode as a fault record. The whole call throws, so
  // the valid trend logs of the first file are not kept either.
  EXPECT_THROW(f.store->importFiles("N123", files), HistoryError);
  EXPECT_TRUE(f.all().empty());
}

TEST(HistoryStore, QueryIsInDateOrderWithInclusiveBoundsAndUndatedLogsFirst) {
  HistoryFixture f;
  auto trendAt = [](int year, int month, int day) {
    TrendRecord r;
    r.time = {static_cast<std::uint8_t>(year), static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day),
              10, 0, 0};
    return r;
  };
  // Two-digit years map 5 and 4 to 2005 and 2004 but 99 to 1999; month 13 is no date, so that log
  // is stored undated.
  const std::vector<TrendRecord> records = {trendAt(5, 3, 1), trendAt(4, 12, 31), trendAt(5, 13, 1),
                                            trendAt(5, 1, 15), trendAt(99, 6, 1)};
  const HistoryImportFile file{LogKind::Trend, "trend.dn", "2024-01-01T00:00:00Z", Encoded(records)};
  f.store->importFiles("N123", {&file, 1});

  std::vector<std::string> dates;
  for (const auto& r : f.all(LogKind::Trend)) dates.push_back(r.recordedAt);
  // The undated log has an empty recording time and sorts first.
  EXPECT_EQ(dates, (std::vector<std::string>{"", "1999-06-01T10:00:00", "2004-12-31T10:00:00",
                                             "2005-01-15T10:00:00", "2005-03-01T10:00:00"}));
  // TrendHistory decodes in the same order and accepts the lower-case name.
  EXPECT_EQ(TrendHistory(*f.store, "n123"), (std::vector{records[2], records[4], records[1], records[3], records[0]}));

  dates.clear();
  // Both bounds are inclusive; the upper date takes in 10:00 on that day, and the undated log
  // falls outside any range.
  for (const auto& r : f.all(LogKind::Trend, "2004-12-31", "2005-01-15")) dates.push_back(r.recordedAt);
  EXPECT_EQ(dates, (std::vector<std::string>{"2004-12-31T10:00:00", "2005-01-15T10:00:00"}));
  EXPECT_TRUE(f.all(LogKind::Fault).empty());
  EXPECT_TRUE(f.store->query({"N999", std::nullopt, {}, {}}).records.empty());
}

TEST(HistoryStore, KeepsItsRecordsAcrossOpeningsAndRefusesALayoutFromANewerProgram) {
  TempDir dir;
  const fs::path path = dir.path() / "history.sqlite";
  const SampleLogs logs = GenerateSampleLogs(9, {0, 2, 0, 0});
  const HistoryImportFile file{LogKind::Exceedance, "xcd.dn", "2024-01-01T00:00:00Z", Encoded(logs.xcd)};
  // Each open makes a new store object on the same file; the second sees the records that the
  // first stored.
  OpenSqliteHistoryStore(path)->importFiles("N1", {&file, 1});
  EXPECT_EQ(OpenSqliteHistoryStore(path)->query({"N1", std::nullopt, {}, {}}).records.size(), 2u);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), kHistorySchemaVersion);
  sqlite3_finalize(statement);
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  // A layout version above the program's own must make the next open throw.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  EXPECT_THROW(OpenSqliteHistoryStore(path), HistoryError);
}

TEST(HistoryStore, AStoreInMemoryIsOneForItsNameAndNoneForAnother) {
  const SampleLogs logs = GenerateSampleLogs(9, {0, 2, 0, 0});
  const HistoryImportFile file{LogKind::Exceedance, "xcd.dn", "2024-01-01T00:00:00Z", Encoded(logs.xcd)};
  // The first handle stays open while the others are opened by name.
  const auto first = OpenMemoryHistoryStore("/shared-history");
  first->importFiles("N1", {&file, 1});
  EXPECT_EQ(OpenMemoryHistoryStore("/shared-history")->query({"N1", std::nullopt, {}, {}}).records.size(), 2u);
  EXPECT_TRUE(OpenMemoryHistoryStore("/other-history")->query({"N1", std::nullopt, {}, {}}).records.empty());
}

// The retry of noted aircraft reads the note's lines, the empty ones left out, and keeps
// noted the aircraft whose import fails.
TEST(HistoryStore, PendingNoteNamesItsLinesAndARetryKeepsTheFailedOnes) {
  // Lines split on newline, empty ones are dropped, and spaces inside a line are kept.
  EXPECT_EQ(PendingAircraftOf("AIR_CATA/N1\n\n/x/N2\nN 3"), (std::vector<std::string>{"AIR_CATA/N1", "/x/N2", "N 3"}));
  EXPECT_TRUE(PendingAircraftOf("\n\n").empty());

  HistoryFixture f;
  const fs::path aircraftDb = f.aircraftDir.parent_path();
  WriteSampleLogsToAircraft(GenerateSampleLogs(5, {1, 0, 0, 0}), f.aircraftDir);
  const std::vector<std::string> noted{f.aircraftDir.string(), (aircraftDb / "NONE").string()};
  // An empty result means no aircraft remains pending. NONE does not exist, so it is dropped
  // rather than kept.
  EXPECT_TRUE(ImportPendingAircraft(*f.store, aircraftDb, noted).empty());
  EXPECT_EQ(f.all(LogKind::Data).size(), 1u);
  // The single data log plus the cumulative and setup records.
  EXPECT_EQ(f.all().size(), 3u);  // with the cumulative and setup logs

  TempDir brokenDir;
  const fs::path brokenPath = brokenDir.path() / "history.sqlite";
  const auto broken = OpenSqliteHistoryStore(brokenPath);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(brokenPath.c_str(), &db), SQLITE_OK);
  // With data_window gone, imports into this store fail.
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE data_window", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // The aircraft that exists stays noted, once though noted twice; the one that does not can
  // never be imported.
  const std::vector<std::string> notedTwice{noted[0], noted[1], f.aircraftDir.string()};
  // The real aircraft fails, so it is returned once though listed twice; the missing one is not
  // returned.
  EXPECT_EQ(ImportPendingAircraft(*broken, aircraftDb, notedTwice), std::vector<std::string>{noted[0]});
}

// A noted line names an aircraft of the program's database by its last component: a damaged
// note never makes the retry read a directory elsewhere, whatever that holds.
TEST(HistoryStore, PendingNoteReadsOnlyAircraftOfTheDatabase) {
  HistoryFixture f;
  const fs::path aircraftDb = f.aircraftDir.parent_path();
  WriteSampleLogsToAircraft(GenerateSampleLogs(5, {1, 0, 0, 0}), f.aircraftDir);
  const fs::path elsewhere = f.dir.path() / "elsewhere";
  WriteSampleLogsToAircraft(GenerateSampleLogs(6, {0, 1, 0, 0}), elsewhere / "N999");
  fs::create_directory_symlink(elsewhere / "N999", aircraftDb / "LINKED");

  struct Case {
    std::string line;
    bool importsN123;
  };
  // Each line is reduced to its last component and looked up in the database. N999 is absent
  // there, LINKED is a link, and "..", "/" and a path ending in ".." name no aircraft. "n123"
  // under another directory, or the aircraft's path with a trailing separator, reaches N123.
  for (const Case& c : std::vector<Case>{
           {(elsewhere / "N999").string(), false},     // logs outside the database
           {(aircraftDb / "LINKED").string(), false},  // a link in the database to them
           {(elsewhere / "n123").string(), true},      // the aircraft, noted by another program directory
           {(f.aircraftDir / "").string(), true},      // written with a trailing separator
           {"..", false},
           {"/", false},
           {(aircraftDb / "..").string(), false},
       }) {
    SCOPED_TRACE(c.line);
    const auto store = OpenMemoryHistoryStore("pending");  // a private store each time
    EXPECT_TRUE(ImportPendingAircraft(*store, aircraftDb, std::vector<std::string>{c.line}).empty());
    EXPECT_EQ(store->aircraft(), c.importsN123 ? std::vector<std::string>{"N123"} : std::vector<std::string>{});
  }
}

// The counts per type are kept as records are stored; a store of the first layout gets them
// counted when it is opened.
TEST(HistoryStore, CountsPerTypeAreKeptAndMadeForAStoreOfTheFirstLayout) {
  TempDir dir;
  const fs::path path = dir.path() / "history.sqlite";
  const SampleLogs logs = GenerateSampleLogs(4, {0, 3, 2, 0});
  const HistoryImportFile files[] = {{LogKind::Exceedance, "xcd.dn", "2024-01-01T00:00:00Z", Encoded(logs.xcd)},
                                     {LogKind::Fault, "fault.dn", "2024-01-01T00:00:00Z", Encoded(logs.fault)}};
  // Counts run data, exceedance, fault, trend, then two more kinds, here 3 exceedances and 2
  // faults.
  const HistoryCounts expected = {0, 3, 2, 0, 0, 0};
  {
    auto store = OpenSqliteHistoryStore(path);
    store->importFiles("N1", files);
    // Repeating the import adds no records, so the counts stay the same.
    store->importFiles("N1", files);  // nothing new
    // The aircraft name is matched without regard to case, and an unknown aircraft counts all
    // zeros.
    EXPECT_EQ(store->countsByKind("n1"), expected);
    EXPECT_EQ(store->countsByKind("N2"), HistoryCounts{});
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Dropping the count and push tables and setting the version to 1 turns the file back into the
  // first layout, so the next open must recount.
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE record_count; DROP TABLE push_mark; PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  auto store = OpenSqliteHistoryStore(path);
  EXPECT_EQ(store->countsByKind("N1"), expected);
  const HistoryImportFile trend[] = {
      {LogKind::Trend, "trend.dn", "2024-02-01T00:00:00Z", Encoded(GenerateSampleLogs(5, {0, 0, 0, 4}).trend)}};
  store->importFiles("N1", trend);
  // The four new trend logs are added to the rebuilt counts.
  EXPECT_EQ(store->countsByKind("N1"), (HistoryCounts{0, 3, 2, 4, 0, 0}));
  // A failing import counts nothing: a new trend log, then a record of the wrong size.
  const HistoryImportFile failing[] = {{LogKind::Trend, "trend.dn", "2024-03-01T00:00:00Z",
                                        {GenerateSampleLogs(6, {0, 0, 0, 1}).trend[0].encode(), logs.cumulative.encode()}}};
  EXPECT_THROW(store->importFiles("N1", failing), HistoryError);
  EXPECT_EQ(store->countsByKind("N1"), (HistoryCounts{0, 3, 2, 4, 0, 0}));
}

TEST(HistoryStore, RefusesASymbolicLinkAndAPathThatIsNoDatabase) {
  TempDir dir;
  fs::create_directory(dir.path() / "elsewhere");
  // The store path is a link to a file that does not exist yet.
  fs::create_symlink(dir.path() / "elsewhere" / "h.sqlite", dir.path() / "history.sqlite");
  EXPECT_THROW(OpenSqliteHistoryStore(dir.path() / "history.sqlite"), HistoryError);
  // The refusal created nothing at the link's target.
  EXPECT_FALSE(fs::exists(dir.path() / "elsewhere" / "h.sqlite"));
  std::ofstream(dir.path() / "text.sqlite") << "this is not a database, only some text that fills a page";
  // A text file is refused rather than opened as a database.
  EXPECT_THROW(OpenSqliteHistoryStore(dir.path() / "text.sqlite"), HistoryError);
}

// Runs one statement on the store's file through a connection of its own, as another program.
void ExecuteOnTheFile(const fs::path& file, const char* sql, const Bytes* blob = nullptr) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // SQLITE_TRANSIENT makes SQLite copy the blob during the call.
  if (blob) sqlite3_bind_blob(statement, 1, blob->data(), static_cast<int>(blob->size()), SQLITE_TRANSIENT);
  // Only statements that return no rows fit here, because one step must end in SQLITE_DONE.
  EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

// The digest only finds the stored records a new one may repeat; their bytes decide. A stored
// record under the new one's digest whose bytes differ (forced here by changing the stored
// bytes beneath their digest) leaves the new record to be stored beside it.
TEST(HistoryStore, RecordsWithTheSameDigestAndOtherBytesAreBothKept) {
  HistoryFixture f;
  const Bytes record = GenerateSampleLogs(3, {0, 0, 0, 1}).trend[0].encode();
  Bytes other = record;
  // The two records differ only in byte 10.
  other[10] ^= 0x5A;
  const HistoryImportFile file{LogKind::Trend, "trend.dn", "2024-01-01T00:00:00Z", {record}};
  ASSERT_EQ(f.store->importFiles("N123", {&file, 1}).added, 1u);
  // The table holds only this one row, so the unfiltered UPDATE changes just its bytes and leaves
  // its digest.
  ExecuteOnTheFile(f.dir.path() / "history.sqlite", "UPDATE record SET bytes = ?", &other);

  const HistoryImportCounts counts = f.store->importFiles("N123", {&file, 1});
  // The digest matches but the bytes differ, so the record is stored again beside the changed one.
  EXPECT_EQ(counts.added, 1u);
  EXPECT_EQ(counts.alreadyStored, 0u);
  EXPECT_EQ(Sorted(StoredBytes(f.all(LogKind::Trend))), Sorted({record, other}));
  // Now an identical row exists, so a further import finds it already stored.
  EXPECT_EQ(f.store->importFiles("N123", {&file, 1}).alreadyStored, 1u);
}

// Two programs importing at once: while another connection holds the write lock, an import
// waits for it (rather than failing at once as busy) and then stores its records.
TEST(HistoryStore, AnImportWaitsForAnotherProgramsImport) {
  HistoryFixture f;
  const fs::path file = f.dir.path() / "history.sqlite";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock on the file at once.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  const SampleLogs logs = GenerateSampleLogs(4, {0, 0, 0, 3});
  const HistoryImportFile trend{LogKind::Trend, "trend.dn", "2024-01-01T00:00:00Z", Encoded(logs.trend)};
  auto importing = std::async(std::launch::async, [&] { return f.store->importFiles("N123", {&trend, 1}); });
  // Still waiting while the lock is held (it would wait up to its busy timeout of seconds).
  EXPECT_EQ(importing.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // Once the other connection commits, the import stores all three logs.
  EXPECT_EQ(importing.get().added, 3u);
  EXPECT_EQ(Sorted(StoredBytes(f.all(LogKind::Trend))), Sorted(Encoded(logs.trend)));
}

// An import killed at each write and flush of the store's files leaves a store that opens and
// holds none or all of that import; the next import then stores it.
TEST(HistoryStore, AnImportKilledAtAnyDiskStepLeavesNoneOrAllOfIt) {
  const std::vector<Bytes> all = Encoded(GenerateSampleLogs(9, {0, 0, 0, 8}).trend);
  const std::vector<Bytes> earlier(all.begin(), all.begin() + 3);
  // The store first holds the three earlier logs; the killed import adds the other five.
  const std::vector<Bytes> batch(all.begin() + 3, all.end());
  const HistoryImportFile first{LogKind::Trend, "trend.bak", "2024-01-01T00:00:00Z", earlier};
  const HistoryImportFile next{LogKind::Trend, "trend.dn", "2024-02-01T00:00:00Z", batch};
  const auto importNext = [&](const fs::path& file) {
    // This is called inside the run, so that run's writes and flushes of the store's files become
    // kill points.
    UseSqliteKillPoints();
    OpenSqliteHistoryStore(file)->importFiles("N123", {&next, 1});
  };
  const auto storeWithTheEarlierLogs = [&](const TempDir& dir) {
    const fs::path file = dir.path() / "history.sqlite";
    OpenSqliteHistoryStore(file)->importFiles("N123", {&first, 1});
    return file;
  };
  int points = 0;
  {
    TempDir dir;
    const fs::path file = storeWithTheEarlierLogs(dir);
    // With point 0 the run is not killed: it stores all eight logs and reports how many disk steps
    // it passed.
    const KilledRun uncut = RunKilledAt(0, [&] { importNext(file); });
    ASSERT_FALSE(uncut.killed);
    ASSERT_EQ(OpenSqliteHistoryStore(file)->query({"N123", LogKind::Trend, {}, {}}).records.size(), 8u);
    points = uncut.pointsReached;
  }
  // More than three steps were passed, so the kills below land at several different places.
  ASSERT_GT(points, 3);
  int sawNone = 0, sawAll = 0;
  for (int at = 1; at <= points; ++at) {
    SCOPED_TRACE("killed at disk step " + std::to_string(at));
    TempDir dir;
    const fs::path file = storeWithTheEarlierLogs(dir);
    // Each step gets a fresh store holding the three earlier logs and is killed there.
    ASSERT_TRUE(RunKilledAt(at, [&] { importNext(file); }).killed);
    const auto store = OpenSqliteHistoryStore(file);
    const auto stored = Sorted(StoredBytes(store->query({"N123", LogKind::Trend, {}, {}}).records));
    if (stored == Sorted(earlier))
      ++sawNone;
    else if (stored == Sorted(all))
      ++sawAll;
    else
      ADD_FAILURE() << stored.size() << " records stored";
    // A store that lost the batch takes all five on the retry; one that kept it adds nothing.
    EXPECT_EQ(store->importFiles("N123", {&next, 1}).added, stored.size() == 3 ? 5u : 0u);
  }
  // Both outcomes must occur somewhere among the steps, so the kills fell both before and after
  // the commit.
  EXPECT_GT(sawNone, 0);
  EXPECT_GT(sawAll, 0);
}

}  // namespace
}  // namespace tavo::test
