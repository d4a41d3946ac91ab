// The fleet server at fleet scale, on a PostgreSQL server of its own on this machine (or the
// one at URL, whose database must hold the fleet store, as a laptop role):
//   - the first push of the 1.1-million-record bench history (fleet_history.h);
//   - the push of a fully loaded unit's download (5 data, 100 exceedance, 100 fault, 100 trend
//     logs, cumulative, setup), connection included, as the background push does it;
//   - the fleet overview of the 50 aircraft from the server;
//   - one aircraft's 20,000-log trend history from the server, decoded.
//
// bench_fleet_server [STORE_FILE [URL]]   (default store: that of bench_history_store)

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <pqxx/pqxx>
#include <random>

#include "bench_timing.h"
#include "core/fleet/fleet_overview.h"
#include "core/fleet_server/fleet_server_source.h"
#include "core/fleet_server/fleet_sync.h"
#include "core/history/history_queries.h"
#include "fleet_history.h"
#include "support/postgres_server.h"

namespace fs = std::filesystem;
using namespace tavo;
using namespace tavo::bench;

namespace {

// A server of the bench's own with the fleet store set up; its owner pushes.
std::string StartOwnServer(std::unique_ptr<test::PostgresServer>& server) {
  server = std::make_unique<test::PostgresServer>();
  const fs::path passwords = server->dir() / "pgpass";
  std::ofstream(passwords) << "127.0.0.1:*:*:owner:" << test::PostgresServer::kOwnerPassword << "\n";
  fs::permissions(passwords, fs::perms::owner_read | fs::perms::owner_write);
  setenv("PGPASSFILE", passwords.c_str(), 1);
  pqxx::connection db(server->url("owner", 0, "postgres"));
  pqxx::nontransaction(db).exec("CREATE DATABASE tavo");
  InitFleetServer(server->url("owner"));
  return server->url("owner");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path storePath = argc > 1 ? fs::path(argv[1]) : DefaultFleetHistoryPath();
  EnsureFleetHistory(storePath);
  std::unique_ptr<test::PostgresServer> ownServer;
  const std::string url = argc > 2 ? std::string(argv[2]) : StartOwnServer(ownServer);
  // The whole history waits, whatever was pushed to this address before.
  SQLite::Database(storePath.string(), SQLite::OPEN_READWRITE).exec("DELETE FROM push_mark");

  FleetPushCounts first;
  const double firstPush = Milliseconds([&] {
    FleetServerStore server(url, "bench");
    first = PushHistory(storePath, server, url);
  });
  std::printf("first push of the bench history: %zu logs sent, %zu new, %.1f s (target < 60 s)\n", first.sent,
              first.added, firstPush / 1000);

  std::vector<double> downloadPushes;
  for (int run = 0; run < 5; ++run) {
    const SampleLogs logs = GenerateSampleLogs(static_cast<std::uint32_t>(std::random_device{}()), {5, 100, 100, 100});
    std::vector<HistoryImportFile> files;
    for (const LogKind kind : {LogKind::Data, LogKind::Exceedance, LogKind::Fault, LogKind::Trend}) {
      HistoryImportFile file{kind, "download", "2025-01-01T00:00:00Z", {}};
      const auto add = [&](const auto& records) {
        for (const auto& r : records) file.records.push_back(r.encode());
      };
      if (kind == LogKind::Data) add(logs.data);
      if (kind == LogKind::Exceedance) add(logs.xcd);
      if (kind == LogKind::Fault) add(logs.fault);
      if (kind == LogKind::Trend) add(logs.trend);
      files.push_back(std::move(file));
    }
    files.push_back({LogKind::Cumulative, "download", "2025-01-01T00:00:00Z", {logs.cumulative.encode()}});
    files.push_back({LogKind::Setup, "download", "2025-01-01T00:00:00Z", {logs.setup.encode()}});
    OpenSqliteHistoryStore(storePath)->importFiles("F001", files);
    downloadPushes.push_back(Milliseconds([&] {
      FleetServerStore server(url, "bench");
      PushHistory(storePath, server, url);
    }));
  }
  std::printf("push of a fully loaded unit's download (307 logs, connection included): median %.1f ms "
              "(target < 200 ms)\n",
              Median(downloadPushes));

  const fs::path emptyDatabase = storePath.parent_path() / "no-aircraft";
  fs::create_directories(emptyDatabase);
  std::vector<double> overviews;
  std::size_t rows = 0;
  for (int run = 0; run < 5; ++run)
    overviews.push_back(Milliseconds([&] {
      const OpenedHistory history = OpenFleetHistory(url, "bench", storePath, emptyDatabase);
      rows = BuildFleetOverview(*history.source, {}, std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()))
                 .size();
    }));
  std::printf("fleet overview from the server (%zu aircraft, connection included): median %.1f ms (target < 200 ms)\n",
              rows, Median(overviews));

  const FleetServerStore server(url, "bench");
  std::vector<double> trends;
  std::size_t trendLogs = 0;
  for (int run = 0; run < 7; ++run) trends.push_back(Milliseconds([&] { trendLogs = TrendHistory(server, "F002").size(); }));
  std::printf("one aircraft's trend history from the server (%zu trend logs, decoded): median %.1f ms "
              "(target < 100 ms)\n",
              trendLogs, Median(trends));
  return 0;
}
