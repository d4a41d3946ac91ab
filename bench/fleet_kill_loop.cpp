// Pushes to the fleet server killed with SIGKILL at random moments: two laptops' histories
// (overlapping downloads of one aircraft) pushed by tavoground-cli, KILLS kills in all, then
// one push each that runs to its end. The server must hold exactly the union of the two
// histories, each log once. Exit status 1 when it does not.
//
// bench_fleet_kill_loop [KILLS [MAX_DELAY_MS]]   (default 50 kills within 600 ms)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <pqxx/pqxx>
#include <random>
#include <set>
#include <thread>

#include "core/fleet_server/fleet_server_store.h"
#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/samples/sample_logs.h"
#include "support/postgres_server.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace tavo;

namespace {

using LogKey = std::pair<int, Bytes>;

// Collects every log of aircraft N5 as a (kind, bytes) key in a set, so comparing two stores
// ignores order and counts a repeated log once.
std::set<LogKey> Logs(const HistoryStore& store) {
  std::set<LogKey> keys;
  for (HistoryRecord& r : store.query({"N5", {}, {}, {}}).records) keys.emplace(static_cast<int>(r.kind), std::move(r.bytes));
  return keys;
}

// Imports one file per kind (data, exceedance, fault, trend) into the history store under `home`,
// all under aircraft N5 with one fixed download time; cumulative and setup logs are left out.
void AddDownload(const fs::path& home, const SampleLogs& logs) {
  std::vector<HistoryImportFile> files;
  const auto add = [&](LogKind kind, const auto& records) {
    HistoryImportFile file{kind, home.string() + "/" + std::string(InfoOf(kind).name) + ".dn", "2024-05-01T10:00:00Z", {}};
    for (const auto& r : records) file.records.push_back(r.encode());
    files.push_back(std::move(file));
  };
  add(LogKind::Data, logs.data);
  add(LogKind::Exceedance, logs.xcd);
  add(LogKind::Fault, logs.fault);
  add(LogKind::Trend, logs.trend);
  OpenSqliteHistoryStore(home / kHistoryStoreName)->importFiles("N5", files);
}

// Runs one push as a child process and returns its exit status: 127 when the program cannot be
// started, and -1 when it ends by a signal, which is what a kill gives.
int Push(const fs::path& cli, const fs::path& home, const std::string& url, const char* laptop,
         std::chrono::milliseconds killAfter) {
  std::vector<std::string> args{cli.string(), "--home", home.string(), "fleet", "push", "--server", url,
                                "--laptop", laptop, "--quiet"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  // A zero delay, as `{}` gives, lets the push run to its end.
  if (killAfter.count() > 0) {
    std::this_thread::sleep_for(killAfter);
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 50;
  const int maxDelay = argc > 2 ? std::atoi(argv[2]) : 600;
  char self[4096] = {};
  // readlink does not end the name with a null, so only `length` bytes are taken; on failure the
  // name is empty and the program is looked up beside the current directory.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  const fs::path cli = fs::path(std::string(self, length > 0 ? static_cast<std::size_t>(length) : 0)).parent_path() /
                       "tavoground-cli";

  test::PostgresServer server;
  const fs::path passwords = server.dir() / "pgpass";
  // libpq reads the password from this file and ignores the file when others can read it, hence
  // the owner-only permissions.
  std::ofstream(passwords) << "127.0.0.1:*:*:owner:" << test::PostgresServer::kOwnerPassword << "\n";
  fs::permissions(passwords, fs::perms::owner_read | fs::perms::owner_write);
  setenv("PGPASSFILE", passwords.c_str(), 1);
  {
    // The tavo database must exist before InitFleetServer runs, so it is created from a connection
    // to the postgres database.
    pqxx::connection db(server.url("owner", 0, "postgres"));
    pqxx::nontransaction(db).exec("CREATE DATABASE tavo");
  }
  const std::string url = server.url("owner");
  InitFleetServer(url);

  test::TempDir homeA, homeB;
  const SampleLogs shared = GenerateSampleLogs(1, {20, 2000, 2000, 4000});
  AddDownload(homeA.path(), shared);
  // Laptop B holds its own logs plus every trend log of A, so the two pushes overlap and the
  // server must keep each shared trend log once.
  SampleLogs b = GenerateSampleLogs(2, {20, 2000, 2000, 4000});
  b.trend.insert(b.trend.end(), shared.trend.begin(), shared.trend.end());
  AddDownload(homeB.path(), b);

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delay(1, maxDelay);
  for (int k = 0; k < kills; ++k) {
    // The kills alternate between the laptops, A on even k; with 50 kills each laptop is killed 25
    // times, each time after 1 to `maxDelay` ms.
    const bool a = k % 2 == 0;
    Push(cli, a ? homeA.path() : homeB.path(), url, a ? "A" : "B", std::chrono::milliseconds(delay(random)));
  }
  const int lastA = Push(cli, homeA.path(), url, "A", {});
  const int lastB = Push(cli, homeB.path(), url, "B", {});

  std::set<LogKey> expected = Logs(*OpenSqliteHistoryStore(homeA.path() / kHistoryStoreName));
  for (const LogKey& key : Logs(*OpenSqliteHistoryStore(homeB.path() / kHistoryStoreName))) expected.insert(key);
  const FleetServerStore office(url, "check");
  const std::vector<HistoryRecord> onServer = office.query({"N5", {}, {}, {}}).records;
  std::set<LogKey> held;
  for (const HistoryRecord& r : onServer) held.emplace(static_cast<int>(r.kind), r.bytes);
  // Equal sets alone would hide duplicates, so the server's row count must also equal its number
  // of distinct logs; for example, one log stored twice makes the count one higher.
  const bool exact = lastA == 0 && lastB == 0 && held == expected && onServer.size() == held.size();
  std::printf("%d kills, then one push each (exit %d, %d): the server holds %zu logs, the union of the laptops is "
              "%zu: %s\n",
              kills, lastA, lastB, onServer.size(), expected.size(), exact ? "exact" : "NOT EXACT");
  return exact ? 0 : 1;
}
