// Pushing laptops' histories to the fleet server: the union of overlapping downloads, each
// log once with its bytes; a push again adds nothing; a push cut off by a dropped connection
// or a stopped server is completed by the next one.

#include <gtest/gtest.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/fleet_server/fleet_sync.h"
#include "core/fleet_server/history_outbox.h"
#include "fleet_office.h"
#include "support/cutting_proxy.h"
#include "support/damaged_history.h"

namespace tavo::test {
namespace {

constexpr const char* kAircraft = "N900TV";

std::multiset<LogKey> Union(const std::multiset<LogKey>& a, const std::multiset<LogKey>& b) {
  std::set<LogKey> all(a.begin(), a.end());
  all.insert(b.begin(), b.end());
  return {all.begin(), all.end()};
}

class FleetPush : public ::testing::Test {
 protected:
  void SetUp() override { Office().clear(); }

  FleetPushCounts push(const LaptopHome& home, const std::string& role, int port = 0,
                       std::size_t batch = kFleetPushBatch) {
    const std::string address = Office().url(role, port);
    FleetServerStore server(address, role);
    // The mark is kept per address: pushes through a proxy and directly share it.
    return PushHistory(home.history(), server, Office().url(role), batch);
  }

  // Two laptops that downloaded the same aircraft: B's download holds 4 of A's 10 trend logs
  // and 3 of its 8 exceedances again (the unit was not erased), and 6 trend logs and 2
  // exceedances of its own.
  void overlappingDownloads() {
    SampleLogs b = GenerateSampleLogs(2, {.data = 1, .xcd = 2, .fault = 1, .trend = 6});
    b.trend.insert(b.trend.end(), a_.trend.begin(), a_.trend.begin() + 4);
    b.xcd.insert(b.xcd.end(), a_.xcd.begin() + 5, a_.xcd.end());
    laptopA.add(kAircraft, a_, "A/N900TV/HUSK");
    laptopB.add(kAircraft, b, "B/N900TV/HUSK", "2024-05-02T09:00:00Z");
  }

  SampleLogs a_ = GenerateSampleLogs(1, {.data = 2, .xcd = 8, .fault = 3, .trend = 10});
  LaptopHome laptopA, laptopB;
};

TEST_F(FleetPush, TwoLaptopsGiveTheUnionEachLogOnceWithItsBytes) {
  overlappingDownloads();
  EXPECT_EQ(push(laptopA, "laptop1").added, 25u);  // 2 + 8 + 3 + 10 + cum + setup
  const FleetPushCounts b = push(laptopB, "laptop2");
  EXPECT_EQ(b.sent, 19u);   // 1 + 5 + 1 + 10 + cum + setup
  EXPECT_EQ(b.added, 12u);  // all but the 4 trend and 3 exceedance logs A brought
  const auto onServer = ServerLogs(kAircraft);
  EXPECT_EQ(onServer.size(), 37u);
  EXPECT_EQ(onServer, Union(laptopA.logs(kAircraft), laptopB.logs(kAircraft)));

  const FleetServerStore office(Office().url("office"), "office");
  const HistoryCounts counts = office.countsByKind(kAircraft);
  EXPECT_EQ(counts, (HistoryCounts{3, 10, 4, 16, 2, 2}));
  const auto last = office.lastDownload(kAircraft);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->laptop, "laptop2");
  EXPECT_EQ(last->downloadedAt, "2024-05-02T09:00:00Z");
  EXPECT_EQ(last->exceedanceLogs, 5);
  // Who stored a shared log first stays so.
  const auto stored = office.storedLogs(kAircraft).logs;
  const Bytes shared = a_.trend[0].encode();
  const auto first = std::find_if(stored.begin(), stored.end(), [&](const auto& log) { return log.record.bytes == shared; });
  ASSERT_NE(first, stored.end());
  EXPECT_EQ(first->storedBy, "laptop1");
}

TEST_F(FleetPush, PushingAgainAddsNothingEvenWhenTheMarkWasLost) {
  laptopA.add(kAircraft, a_, "A/N900TV/HUSK");
  push(laptopA, "laptop1");
  const FleetPushCounts again = push(laptopA, "laptop1");
  EXPECT_EQ(again.sent, 0u);
  EXPECT_EQ(again.added, 0u);
  // A laptop killed after the server committed but before its mark moved sends all again.
  SQLite::Database(laptopA.history().string(), SQLite::OPEN_READWRITE).exec("DELETE FROM push_mark");
  const FleetPushCounts resent = push(laptopA, "laptop1");
  EXPECT_EQ(resent.sent, 25u);
  EXPECT_EQ(resent.added, 0u);
  EXPECT_EQ(ServerLogs(kAircraft).size(), 25u);
  EXPECT_TRUE(HistoryOutbox(laptopA.history(), Office().url("laptop1")).waiting().empty());
}

TEST_F(FleetPush, AnUploadFileIsNoDownload) {
  overlappingDownloads();
  push(laptopA, "laptop1");
  push(laptopB, "laptop2");
  const HistoryImportFile edited{LogKind::Cumulative, "A/N900TV/HUSK/cum.Up", "2024-07-01T00:00:00Z",
                                 {GenerateSampleLogs(9, {}).cumulative.encode()}};
  laptopA.store()->importFiles(kAircraft, std::span(&edited, 1));
  EXPECT_EQ(push(laptopA, "laptop1").added, 1u);
  const FleetServerStore office(Office().url("office"), "office");
  EXPECT_EQ(office.lastDownloadedAt(kAircraft), "2024-05-02T09:00:00Z");
  EXPECT_EQ(office.lastDownload(kAircraft)->laptop, "laptop2");
}

TEST_F(FleetPush, DamagedRowsOnEitherSideAreSkippedAndCounted) {
  laptopA.add(kAircraft, a_, "A/N900TV/HUSK");
  // An unknown kind, 2 bytes, bytes as text and a huge blob: passed over, and never sent again.
  ASSERT_TRUE(AddDamagedHistoryRows(laptopA.history(), LogKind::Trend, 1 << 20));
  const FleetPushCounts first = push(laptopA, "laptop1");
  EXPECT_EQ(first.added, 25u);
  EXPECT_EQ(first.skipped, 4u);
  EXPECT_EQ(ServerLogs(kAircraft), laptopA.logs(kAircraft));
  const FleetPushCounts again = push(laptopA, "laptop1");
  EXPECT_EQ(again.sent + again.skipped, 0u);

  // On the server: a trend log of 2 bytes and one whose time is no time stamp.
  Office().ownerSql(
      "INSERT INTO tavo_fleet.log (aircraft, kind, digest, bytes, recorded_at, source, downloaded_at, first_stored_by)"
      " SELECT aircraft, kind, '\\x01', '\\x0102', recorded_at, source, downloaded_at, 'intruder'"
      " FROM tavo_fleet.log WHERE kind = 3 LIMIT 1;"
      "INSERT INTO tavo_fleet.log (aircraft, kind, digest, bytes, recorded_at, source, downloaded_at, first_stored_by)"
      " SELECT aircraft, kind, '\\x02', bytes, repeat('9', 100), source, downloaded_at, 'intruder'"
      " FROM tavo_fleet.log WHERE kind = 3 LIMIT 1");
  const FleetServerStore office(Office().url("office"), "office");
  const HistoryRows rows = office.query({kAircraft, {}, {}, {}});
  EXPECT_EQ(rows.records.size(), 25u);
  EXPECT_EQ(rows.skipped, 2u);
  LaptopHome empty;
  const FleetPullCounts pulled = PullAircraft(empty.history(), office, kAircraft);
  EXPECT_EQ(pulled.stored.added, 25u);
  EXPECT_EQ(pulled.skipped, 2u);
  EXPECT_EQ(empty.logs(kAircraft), laptopA.logs(kAircraft));
}

TEST_F(FleetPush, APushOfABatchOrMoreHasTheServerRefreshItsStatistics) {
  const auto analyses = [] {
    pqxx::connection db(Office().url("owner"));
    return pqxx::nontransaction(db)
        .exec("SELECT analyze_count FROM pg_stat_user_tables WHERE relid = 'tavo_fleet.log'::regclass")[0][0]
        .as<int>();
  };
  const int before = analyses();
  laptopA.add(kAircraft, a_, "A/N900TV/HUSK");
  EXPECT_EQ(push(laptopA, "laptop1", 0, 100).added, 25u);  // less than a batch
  EXPECT_EQ(analyses(), before);
  laptopB.add(kAircraft, GenerateSampleLogs(6, {.data = 1, .xcd = 4, .fault = 4, .trend = 4}), "B/N900TV/HUSK");
  EXPECT_EQ(push(laptopB, "laptop2", 0, 10).added, 15u);  // a batch and more, by a laptop's role
  EXPECT_EQ(analyses(), before + 1);
}

TEST_F(FleetPush, NewLogsOfALaterDownloadWaitUntilTheNextPush) {
  laptopA.add(kAircraft, a_, "A/N900TV/HUSK");
  push(laptopA, "laptop1");
  laptopA.add(kAircraft, GenerateSampleLogs(3, {.data = 0, .xcd = 0, .fault = 0, .trend = 4}), "A/later",
              "2024-06-01T08:00:00Z");
  const auto waiting = HistoryOutbox(laptopA.history(), Office().url("laptop1")).waiting();
  EXPECT_EQ(waiting, (std::map<std::string, std::size_t>{{kAircraft, 6u}}));  // 4 trend, cum, setup
  EXPECT_EQ(push(laptopA, "laptop1").added, 6u);
  EXPECT_EQ(ServerLogs(kAircraft), laptopA.logs(kAircraft));
}

TEST_F(FleetPush, AnAircraftNumberOfQuotesAndSemicolonsStaysData) {
  const std::string number = "X'); DROP TABLE TAVO_FLEET.LOG; --\"\t\\";
  laptopA.add(number, a_, "A/odd\tname\\'; DELETE FROM tavo_fleet.download; --");
  EXPECT_EQ(push(laptopA, "laptop1").added, 25u);
  const FleetServerStore office(Office().url("office"), "office");
  EXPECT_EQ(office.aircraft(), std::vector<std::string>{number});
  EXPECT_EQ(ServerLogs(number), laptopA.logs(number));
  const auto stored = office.storedLogs(number).logs;
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.front().record.source.substr(0, 10), "A/odd\tname");
}

TEST_F(FleetPush, ADroppedConnectionLosesAndDuplicatesNothing) {
  laptopA.add(kAircraft, a_, "A/N900TV/HUSK");
  laptopB.add(kAircraft, GenerateSampleLogs(4, {.data = 3, .xcd = 20, .fault = 20, .trend = 40}), "B/x");
  // The connection is cut at many points: in the login, the COPY, the insert, the commit.
  for (const std::size_t cutAfter : {100u, 300u, 2000u, 6000u, 12000u, 20000u, 40000u}) {
    SCOPED_TRACE(cutAfter);
    CuttingProxy proxy(Office().server().port(), cutAfter);
    try {
      push(laptopB, "laptop2", proxy.port(), 30);
    } catch (const FleetServerError& error) {
      EXPECT_EQ(error.failure(), FleetFailure::NotReachable) << error.what();
    }
  }
  push(laptopA, "laptop1");
  push(laptopB, "laptop2");
  EXPECT_EQ(ServerLogs(kAircraft), Union(laptopA.logs(kAircraft), laptopB.logs(kAircraft)));
}

TEST_F(FleetPush, AServerStoppedMidPushIsCompletedWhenItIsBack) {
  laptopA.add(kAircraft, a_, "A/N900TV/HUSK");
  push(laptopA, "laptop1");
  laptopA.add(kAircraft, GenerateSampleLogs(5, {.data = 3, .xcd = 30, .fault = 30, .trend = 60}), "A/later",
              "2024-06-01T08:00:00Z");
  // The office's owner holds the counts table: the push waits inside its transaction, its
  // logs sent, when the server stops.
  pqxx::connection owner(Office().url("owner"));
  pqxx::work holding(owner);
  holding.exec("LOCK TABLE tavo_fleet.log_count IN EXCLUSIVE MODE");
  std::string failure;
  std::thread pushing([&] {
    try {
      push(laptopA, "laptop1");
    } catch (const FleetServerError& error) {
      failure = error.failure() == FleetFailure::NotReachable ? "not reachable" : error.what();
    }
  });
  const auto waitingPushes = [] {
    pqxx::connection db(Office().url("owner"));
    return pqxx::nontransaction(db)
        .exec("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND usename = 'laptop1'")[0][0]
        .as<int>();
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (waitingPushes() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Office().server().stop();
  pushing.join();
  Office().server().start();
  EXPECT_EQ(failure, "not reachable");
  EXPECT_EQ(ServerLogs(kAircraft).size(), 25u);  // the first download only
  EXPECT_EQ(push(laptopA, "laptop1").added, 125u);
  EXPECT_EQ(ServerLogs(kAircraft), laptopA.logs(kAircraft));
}

}  // namespace
}  // namespace tavo::test
