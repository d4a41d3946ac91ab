// fleet: the fleet office's server: set it up, push this laptop's history to it, pull an
// aircraft's logs from it, and see what it holds.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "cli.h"
#include "core/fleet_server/fleet_sync.h"
#include "core/fleet_server/history_outbox.h"
#include "core/history/history_import.h"
#include "login_check.h"

namespace tavo::cli {
namespace {

namespace fs = std::filesystem;

// One struct serves all four subcommands. The App pointers are kept so RunFleet can ask which one
// was parsed, and every --server writes the same server field.
struct FleetOptions {
  CLI::App* init = nullptr;
  CLI::App* push = nullptr;
  CLI::App* pull = nullptr;
  CLI::App* status = nullptr;
  std::string server;
  std::string laptop;
  std::string aircraft;
  bool quiet = false;
  Credentials credentials;  // pull changes the history: a login of any level, as for import
};

// Each subcommand declares its own --server, and all of them write o.server.
void AddServerOption(CLI::App* command, FleetOptions& o) {
  command->add_option("--server", o.server,
                      "the fleet server's address, a libpq URL without a password, e.g. "
                      "postgresql://laptop1@fleet.example/tavo?sslmode=verify-full (default: --fleet-server, "
                      "else the setting fleet/server)")
      ->type_name("URL");
}

void DeclareFleet(CLI::App& command, FleetOptions& o) {
  // CLI11 then requires exactly one subcommand, so exactly one of the four pointers reports
  // parsed().
  command.require_subcommand(1);
  o.init = command.add_subcommand("init-server",
                                  "creates the fleet store and the roles tavo_laptop and tavo_office (run once by the "
                                  "database's owner)");
  AddServerOption(o.init, o);
  o.push = command.add_subcommand("push", "sends the logs of this laptop's history that the server does not have yet");
  AddServerOption(o.push, o);
  o.push->add_option("--laptop", o.laptop, "this laptop's name on the server (default: the setting fleet/laptop, "
                                           "else the host name)");
  o.push->add_flag("--quiet", o.quiet, "print nothing when all went well");
  o.pull = command.add_subcommand("pull", "copies an aircraft's logs from the server into this laptop's history");
  AddServerOption(o.pull, o);
  o.pull->add_option("--aircraft", o.aircraft, "the aircraft number")->required()->type_name("NUMBER");
  // Only pull takes login options, because only pull changes the history.
  DeclareCredentials(*o.pull, o.credentials, true);
  o.status = command.add_subcommand("status",
                                    "per aircraft: last download, its laptop, logs per type on the server, logs "
                                    "waiting on this laptop");
  AddServerOption(o.status, o);
}

// Authentication and Permission both give 8. SchemaNewer and SchemaMissing give 9. DiskFull, Other
// and any unlisted value give 10.
ExitCode ExitOf(FleetFailure failure) {
  switch (failure) {
    case FleetFailure::NotReachable:
      return kExitServerNotReachable;
    case FleetFailure::Authentication:
    case FleetFailure::Permission:
      return kExitServerRefused;
    case FleetFailure::SchemaNewer:
    case FleetFailure::SchemaMissing:
      return kExitServerSchema;
    case FleetFailure::DiskFull:
    case FleetFailure::Other:
      break;
  }
  return kExitServerFailed;
}

// One push of this program directory at a time: a second waits for the first.
class PushLock {
 public:
  // Opens or creates fleet-push.lock in the program directory. O_NOFOLLOW refuses a symbolic link
  // at that name, and LOCK_EX blocks until any other holder lets go. When open fails, no lock is
  // taken.
  explicit PushLock(const fs::path& home) : fd_(open((home / "fleet-push.lock").c_str(),
                                                     O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~PushLock() {
    // Closing the descriptor releases the flock.
    if (fd_ >= 0) close(fd_);
  }
  PushLock(const PushLock&) = delete;
  PushLock& operator=(const PushLock&) = delete;

 private:
  int fd_;
};

// A laptop with no history succeeds without contacting the server. The lock is taken after that
// check and held until return. --laptop overrides the configured laptop name.
int Push(Invocation& invocation, const std::string& server, const FleetOptions& o) {
  const fs::path history = HistoryStorePath(invocation.state);
  std::error_code ec;
  if (!fs::exists(history, ec)) {
    if (!o.quiet) std::cout << "Nothing to push: this laptop has no log history yet\n";
    return kExitOk;
  }
  const PushLock lock(invocation.home);
  FleetServerStore store(server, o.laptop.empty() ? invocation.laptop : o.laptop);
  const FleetPushCounts counts = PushHistory(history, store, server);
  if (!o.quiet)
    std::cout << counts.sent << " logs sent, " << counts.added << " new to the server, "
              << counts.sent - counts.added << " it held already\n";
  return SkippedRowsStatus(invocation, counts.skipped);
}

int Pull(Invocation& invocation, const std::string& server, const FleetOptions& o) {
  std::error_code ec;
  // Creates the install directory; an error lands in ec and is not checked here.
  fs::create_directories(invocation.state.InstallDir, ec);
  const FleetServerStore store(server, invocation.laptop);
  const FleetPullCounts counts = PullAircraft(HistoryStorePath(invocation.state), store, o.aircraft);
  std::cout << HistoryAircraftKey(o.aircraft) << ": " << counts.stored.added << " logs added from the server, "
            << counts.stored.alreadyStored << " already in the history\n";
  // Flushed so that the counts line on stdout comes out before any skipped-rows message.
  std::cout.flush();
  return SkippedRowsStatus(invocation, counts.skipped);
}

// Builds one "name count" pair per entry of LogKinds, in that order, separated by ", ". For
// example: "A 4, B 0".
std::string CountsText(const HistoryCounts& counts) {
  std::string text;
  for (const LogKindInfo& info : LogKinds()) {
    if (!text.empty()) text += ", ";
    text += std::string(info.name) + " " + std::to_string(counts[static_cast<std::size_t>(info.kind)]);
  }
  return text;
}

// Lists every aircraft the server knows plus every aircraft with logs waiting locally, sorted by
// the set, as tab-separated rows. "-" marks an aircraft with no last download on the server, and 0
// one with nothing waiting. With no history, nothing counts as waiting.
int Status(Invocation& invocation, const std::string& server) {
  const FleetServerStore store(server, invocation.laptop);
  std::map<std::string, std::size_t> waiting;
  const fs::path history = HistoryStorePath(invocation.state);
  std::error_code ec;
  if (fs::exists(history, ec)) waiting = HistoryOutbox(history, server).waiting();
  std::set<std::string> aircraft;
  for (const std::string& number : store.aircraft()) aircraft.insert(number);
  for (const auto& [number, count] : waiting) aircraft.insert(number);
  std::cout << "Aircraft\tLast download\tLaptop\tLogs on the server\tWaiting on this laptop\n";
  for (const std::string& number : aircraft) {
    const auto last = store.lastDownload(number);
    const auto waits = waiting.find(number);
    std::cout << number << "\t" << (last ? last->downloadedAt : "-") << "\t" << (last ? last->laptop : "-") << "\t"
              << CountsText(store.countsByKind(number)) << "\t" << (waits == waiting.end() ? 0 : waits->second)
              << "\n";
  }
  return kExitOk;
}

int RunFleet(Invocation& invocation, const FleetOptions& o) {
  // --server overrides the address from --fleet-server or the settings.
  const std::string server = o.server.empty() ? invocation.fleetServer : o.server;
  if (server.empty()) {
    invocation.dialogs.message("No fleet server is set: give --server URL, or set server= under [fleet] in the settings");
    return kExitUsage;
  }
  // The login is checked only for pull, and before any connection to the server.
  if (o.pull->parsed())
    if (const int status = CheckLoginLevel(invocation, o.credentials, kLimitedUserLevel, "fleet pull");
        status != kExitOk)
      return status;
  // Server failures map to the server exit codes through ExitOf, and history failures to status 3.
  // In both cases the error's text is shown first.
  try {
    if (o.init->parsed()) {
      const bool created = InitFleetServer(server);
      std::cout << (created ? "The fleet store and the roles tavo_laptop and tavo_office are set up\n"
                            : "The fleet store is set up already\n");
      return kExitOk;
    }
    if (o.push->parsed()) return Push(invocation, server, o);
    if (o.pull->parsed()) return Pull(invocation, server, o);
    // Reached only for status, since exactly one subcommand was parsed.
    return Status(invocation, server);
  } catch (const FleetServerError& error) {
    invocation.dialogs.message(error.what());
    return ExitOf(error.failure());
  } catch (const HistoryError& error) {
    invocation.dialogs.message(error.what());
    return kExitFileError;
  }
}

const CommandRegistration registration{
    "fleet",
    "the fleet office's server: init-server, push, pull, status",
    {kExitOk, kExitUsage, kExitFileError, kExitRefused, kExitServerNotReachable, kExitServerRefused,
     kExitServerSchema, kExitServerFailed},
    DeclareFleet,
    RunFleet};

}  // namespace
}  // namespace tavo::cli
