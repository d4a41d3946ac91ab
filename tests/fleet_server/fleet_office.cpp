#include "fleet_office.h"

#include <fstream>

#include "support/scoped_env.h"

namespace tavo::test {
namespace {

FleetOffice* const office = static_cast<FleetOffice*>(::testing::AddGlobalTestEnvironment(new FleetOffice));

template <class Record>
std::vector<Bytes> Encoded(const std::vector<Record>& records) {
  std::vector<Bytes> bytes;
  for (const Record& r : records) bytes.push_back(r.encode());
  return bytes;
}

}  // namespace

FleetOffice& Office() { return *office; }

void FleetOffice::SetUp() {
  server_ = std::make_unique<PostgresServer>();
  {
    std::ofstream file(passwordFile());
    file << "127.0.0.1:*:*:owner:" << PostgresServer::kOwnerPassword << "\n"
         << "127.0.0.1:*:*:laptop1:laptop1-word\n"
         << "127.0.0.1:*:*:laptop2:laptop2-word\n"
         << "127.0.0.1:*:*:office:office-word\n";
  }
  std::filesystem::permissions(passwordFile(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  setenv("PGPASSFILE", passwordFile().c_str(), 1);
  {
    pqxx::connection db(server_->url("owner", 0, "postgres"));
    pqxx::nontransaction(db).exec("CREATE DATABASE tavo");
  }
  ASSERT_TRUE(InitFleetServer(url("owner")));
  ownerSql(
      "CREATE ROLE laptop1 LOGIN PASSWORD 'laptop1-word' IN ROLE tavo_laptop;"
      "CREATE ROLE laptop2 LOGIN PASSWORD 'laptop2-word' IN ROLE tavo_laptop;"
      "CREATE ROLE office LOGIN PASSWORD 'office-word' IN ROLE tavo_office;");
}

void FleetOffice::ownerSql(const std::string& sql) const {
  pqxx::connection db(url("owner"));
  pqxx::work tx(db);
  tx.exec(sql);
  tx.commit();
}

void LaptopHome::add(const std::string& aircraft, const SampleLogs& logs, const std::string& source,
                     const std::string& downloadedAt) const {
  std::vector<HistoryImportFile> files;
  for (const LogKind kind : {LogKind::Data, LogKind::Exceedance, LogKind::Fault, LogKind::Trend})
    files.push_back({kind, source + "/" + std::string(InfoOf(kind).name) + ".dn", downloadedAt, Records(logs, kind)});
  files.push_back({LogKind::Cumulative, source + "/cum.dn", downloadedAt, {logs.cumulative.encode()}});
  files.push_back({LogKind::Setup, source + "/setup.dn", downloadedAt, {logs.setup.encode()}});
  store()->importFiles(aircraft, files);
}

std::multiset<LogKey> LaptopHome::logs(const std::string& aircraft) const {
  std::multiset<LogKey> keys;
  for (HistoryRecord& r : store()->query({aircraft, {}, {}, {}}).records)
    keys.emplace(static_cast<int>(r.kind), std::move(r.bytes));
  return keys;
}

std::multiset<LogKey> ServerLogs(const std::string& aircraft) {
  std::multiset<LogKey> keys;
  for (HistoryRecord& r : FleetServerStore(Office().url("office"), "office").query({aircraft, {}, {}, {}}).records)
    keys.emplace(static_cast<int>(r.kind), std::move(r.bytes));
  return keys;
}

std::vector<Bytes> Records(const SampleLogs& logs, LogKind kind) {
  switch (kind) {
    case LogKind::Data:
      return Encoded(logs.data);
    case LogKind::Exceedance:
      return Encoded(logs.xcd);
    case LogKind::Fault:
      return Encoded(logs.fault);
    case LogKind::Trend:
      return Encoded(logs.trend);
    case LogKind::Cumulative:
      return {logs.cumulative.encode()};
    case LogKind::Setup:
      return {logs.setup.encode()};
  }
  return {};
}

}  // namespace tavo::test
