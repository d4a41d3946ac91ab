// Downloads killed with SIGKILL at random moments against a unit that really erases (tavo-sim
// with --erase-files keeps its logs in files across runs). After each kill: every log the
// unit no longer holds must be on disk in the aircraft copy, a recovered file or the raw file
// the next download recovers; no aircraft copy may be torn. A last, whole download then
// recovers what the kills left, and every log the unit erased must then be in the log
// history. Prints the figures; exit status 1 when a log was lost, torn or missing from the
// history.
//
//   bench_kill_loop [KILLS=200] [MAX_DELAY_MS=7000]

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../tests/integration/sim_process.h"
#include "../tests/support/temp_dir.h"
#include "core/history/history_import.h"
#include "core/history/sqlite_history_store.h"
#include "core/logs/flight/flight_log_file.h"
#include "core/logs/samples/sample_aircraft.h"
#include "core/unit/unit_log_store.h"

namespace {

namespace fs = std::filesystem;
using Record = std::vector<std::uint8_t>;

struct FlightType {
  int unitType;
  const char* option;  // --type of the command line
  const char* dir;     // below the aircraft's HUSK directory
};
constexpr FlightType kTypes[] = {{1, "xcd", "XCD"}, {2, "fault", "FAULT"}, {3, "trend", "TREND"}};

// The whole records of a flight log file after its count.
std::vector<Record> Records(const fs::path& file, int unitType) {
  const auto bytes = tavo::test::ReadBytes(file);
  const std::size_t size = tavo::UnitRecordSize(unitType);
  std::vector<Record> out;
  for (std::size_t at = 2; at + size <= bytes.size(); at += size) out.emplace_back(bytes.begin() + at, bytes.begin() + at + size);
  return out;
}

bool IsTorn(const fs::path& file, int unitType) {
  if (!fs::exists(file)) return false;
  const auto bytes = tavo::test::ReadBytes(file);
  if (bytes.size() < 2) return true;
  const int count = static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
  return bytes.size() != 2 + static_cast<std::size_t>(count) * tavo::UnitRecordSize(unitType);
}

// The aircraft's directory of the type, found without regard to letter case.
fs::path TypeDirectory(const fs::path& aircraft, const FlightType& type) {
  std::string wanted = type.dir;
  for (auto& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (fs::is_directory(aircraft / "HUSK"))
    for (const auto& entry : fs::directory_iterator(aircraft / "HUSK")) {
      std::string name = entry.path().filename().string();
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name == wanted) return entry.path();
    }
  return aircraft / "HUSK" / type.dir;
}

// Every log of the type on disk on the ground: the aircraft's files (copy, backup, recovered)
// and a raw file or recovered file left in the program directory.
std::set<Record> StoredLogs(const fs::path& home, const fs::path& aircraft, const FlightType& type) {
  std::set<Record> stored;
  const std::string raw = tavo::UnitLogFileName(type.unitType);
  for (const fs::path& dir : {TypeDirectory(aircraft, type), home}) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      const std::string stem = raw.substr(0, raw.find('.'));
      const bool ours = dir == home ? (name == raw || (name.rfind(stem + "-", 0) == 0 && name.find(".recovered.") != std::string::npos))
                                    : name.rfind(stem, 0) == 0;
      if (!ours) continue;
      for (auto& r : Records(entry.path(), type.unitType)) stored.insert(std::move(r));
    }
  }
  return stored;
}

pid_t Spawn(std::vector<std::string> args, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  auto argv = tavo::test::ArgPointers(args);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed start leaves pid at -1, and kill(-1) would signal every process of the user.
  if (spawned != 0 || pid <= 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(2);
  }
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::stoi(argv[1]) : 200;
  const int maxDelayMs = argc > 2 ? std::stoi(argv[2]) : 7000;
  const fs::path binDir = fs::read_symlink("/proc/self/exe").parent_path();
  tavo::test::TempDir work;
  const fs::path home = work.path() / "home";
  const fs::path unit = work.path() / "unit";
  const fs::path aircraft = home / "AIR_CATA" / "KILL";
  fs::create_directories(home);
  fs::create_directories(unit);
  std::mt19937 random(8);

  int killed = 0, finished = 0, erased = 0, lost = 0, torn = 0, served = 0;
  std::set<std::pair<int, Record>> erasedLogs;  // unit type and log
  auto download = [&](const std::string& type, int delayMs) {
    tavo::test::SimProcess sim(binDir / "tavo-sim", {"--logs", unit.string(), "--erase-files"});
    const pid_t cli = Spawn({(binDir / "tavoground-cli").string(), "--home", home.string(), "download", "--port",
                             sim.device(), "--aircraft", "KILL", "--type", type},
                            work.path() / "cli.log");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    int status = 0;
    while (waitpid(cli, &status, WNOHANG) == 0) {
      if (delayMs >= 0 && std::chrono::steady_clock::now() >= deadline) {
        kill(cli, SIGKILL);
        waitpid(cli, &status, 0);
        ++killed;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ++finished;
  };
  // Checks the logs the unit erased since `before` was taken.
  auto check = [&](const FlightType& type, const std::vector<Record>& before) {
    const auto now = Records(unit / tavo::UnitLogFileName(type.unitType), type.unitType);
    const std::set<Record> held(now.begin(), now.end());
    const auto stored = StoredLogs(home, aircraft, type);
    for (const auto& log : before) {
      if (held.count(log)) continue;
      ++erased;
      erasedLogs.emplace(type.unitType, log);
      if (!stored.count(log)) ++lost;
    }
    const fs::path dir = TypeDirectory(aircraft, type);
    const std::string stem = tavo::UnitLogFileName(type.unitType).substr(0, tavo::UnitLogFileName(type.unitType).find('.'));
    torn += IsTorn(dir / (stem + ".dn"), type.unitType) + IsTorn(dir / (stem + ".bak"), type.unitType);
  };

  // Until the wanted number of downloads were killed: a few end before their kill comes.
  for (int i = 0; killed < kills; ++i) {
    const FlightType& type = kTypes[i % 3];
    const fs::path unitFile = unit / tavo::UnitLogFileName(type.unitType);
    // A unit that has erased its logs records new ones before the next download.
    if (Records(unitFile, type.unitType).empty()) {
      auto logs = tavo::GenerateSampleLogs(1000 + i, {.data = 0, .xcd = 2, .fault = 2, .trend = 2});
      tavo::SetSampleAircraft(logs, "KILL");
      const auto bytes = type.unitType == 1   ? tavo::EncodeLogFile(logs.xcd)
                         : type.unitType == 2 ? tavo::EncodeLogFile(logs.fault)
                                              : tavo::EncodeLogFile(logs.trend);
      tavo::WriteWholeFile(unitFile, bytes);
      served += 2;
    }
    const auto before = Records(unitFile, type.unitType);
    download(type.option, std::uniform_int_distribution<int>(0, maxDelayMs)(random));
    check(type, before);
  }
  // One whole download per type recovers what the kills left behind.
  for (const auto& type : kTypes) {
    const auto before = Records(unit / tavo::UnitLogFileName(type.unitType), type.unitType);
    download(type.option, -1);
    check(type, before);
  }
  int leftover = 0;
  for (const auto& type : kTypes) leftover += fs::exists(home / tavo::UnitLogFileName(type.unitType));
  // Every log the unit erased is in the history once the last downloads are done.
  std::set<std::pair<int, Record>> inHistory;
  if (fs::exists(home / tavo::kHistoryStoreName)) {
    const auto store = tavo::OpenSqliteHistoryStore(home / tavo::kHistoryStoreName);
    for (const auto& type : kTypes)
      for (auto& r : store->query({"KILL", static_cast<tavo::LogKind>(type.unitType), {}, {}}).records)
        inHistory.emplace(type.unitType, std::move(r.bytes));
  }
  int notInHistory = 0;
  for (const auto& log : erasedLogs) notInHistory += inHistory.count(log) == 0;
  std::printf("kill loop: %d downloads killed, %d ran to their end, %d logs served\n", killed, finished, served);
  std::printf("  logs erased by the unit: %d, lost: %d, torn aircraft copies: %d, raw files left: %d\n", erased, lost,
              torn, leftover);
  std::printf("  erased logs missing from the history: %d of %zu\n", notInHistory, erasedLogs.size());
  return lost == 0 && torn == 0 && leftover == 0 && notInHistory == 0 ? 0 : 1;
}
