// download: the download screen's "&Download Logs" without the screen.

#include <array>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fleet_server/background_push.h"
#include "core/link/download_session.h"
#include "core/link/frame.h"
#include "core/shell/startup.h"
#include "link_command.h"
#include "login_check.h"

namespace tavo::cli {
namespace {

// Maps each --type name to the selection code given to DownloadLogs. The same names list the
// values the --type check allows, and "all" maps to kAllLogs.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 7> kSelections = {{
    {"all", kAllLogs},
    {"data", logtype::kData},
    {"xcd", logtype::kExceedance},
    {"fault", logtype::kFault},
    {"trend", logtype::kTrend},
    {"cum", logtype::kCumulative},
    {"setup", logtype::kSetup},
}};

struct DownloadOptions {
  LinkOptions link;
  std::string type = "all";
  bool keepLogs = false;
  Credentials credentials;
};

void DeclareDownload(CLI::App& command, DownloadOptions& options) {
  DeclareLinkOptions(command, options.link, "the aircraft number; a new aircraft is created", [&] {
    std::vector<std::string> types;
    for (const auto& [name, code] : kSelections) types.emplace_back(name);
    command.add_option("--type", options.type, "the logs to download (default all)")
        ->type_name("TYPE")
        ->check(CLI::IsMember(types));
    DeclareCredentials(command, options.credentials, false);
  },
  "store the logs even when the unit's logs name another aircraft than --aircraft (else status 6 "
  "before anything is stored or erased)");
  // Because of needs("--user"), --keep-logs without a login is a usage error before any login
  // check.
  command.add_flag("--keep-logs", options.keepLogs, "do not erase the logs in the unit (needs a Sys Admin login)")
      ->needs("--user");
}

int RunDownload(Invocation& invocation, const DownloadOptions& options) {
  PrepareProgramDirectory(invocation.state, invocation.home);
  // Stays 0 only if no name matched, which the --type check rules out. The default "all" picks
  // kAllLogs.
  std::uint8_t selection = 0;
  for (const auto& [name, code] : kSelections)
    if (name == options.type) selection = code;

  // Keeping the logs in the unit is for system administrators only, as on the screen; a
  // login given without it is checked all the same.
  if (options.keepLogs || options.credentials.given()) {
    // With --keep-logs the login must reach kSysAdminLevel, and a refusal names --keep-logs. With
    // only a login, kLimitedUserLevel is enough. With neither, nothing is checked.
    const int minimum = options.keepLogs ? kSysAdminLevel : kLimitedUserLevel;
    if (const int status = CheckLoginLevel(invocation, options.credentials, minimum,
                                           options.keepLogs ? "--keep-logs" : "download");
        status != kExitOk)
      return status;
  }
  LinkState link;
  // Carries --keep-logs into the link state that the session reads.
  link.DoNotEraseFlag = options.keepLogs ? 1 : 0;
  return RunLinkSession(invocation, options.link, link, [&](LinkSession& session) {
    const DownloadOutcome outcome = DownloadLogs(session, selection);
    // What reached the history goes on to the fleet server in the background.
    std::error_code ec;
    // /proc/self/exe gives this program's own path for the background push. The push starts only
    // when a fleet server is set and the link resolves, and it starts whatever the download's
    // outcome.
    if (const auto self = std::filesystem::read_symlink("/proc/self/exe", ec); !invocation.fleetServer.empty() && !ec)
      StartBackgroundPush(self, invocation.home, invocation.fleetServer, invocation.laptop);
    // The messages have said which file and why.
    if (!outcome.failedWrites.empty() || !outcome.notInHistory.empty()) return kExitFileError;
    if (outcome.aircraft.declined) return kExitOtherAircraft;
    if (outcome.result != 0 || !outcome.impossibleCounts.empty()) return kExitLinkFailure;
    // Only on full success is the aircraft directory printed to stdout, as one line.
    std::cout << invocation.state.AircraftDir.string() << "\n";
    return kExitOk;
  });
}

const CommandRegistration registration{
    "download", "downloads the unit's logs into the aircraft database",
    {kExitOk, kExitLinkFailure, kExitUsage, kExitFileError, kExitRefused, kExitOtherAircraft}, DeclareDownload, RunDownload};

}  // namespace
}  // namespace tavo::cli
