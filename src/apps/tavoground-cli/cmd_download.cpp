// download: the download screen's "&Download Logs" without the screen.

#include <array>
#include <iostream>
#include <string_view>
#include <utility>

#include "core/link/download_session.h"
#include "core/link/frame.h"
#include "core/shell/startup.h"
#include "link_command.h"
#include "login_check.h"

namespace tavo::cli {
namespace {

constexpr std::array<std::pair<std::string_view, std::uint8_t>, 7> kSelections = {{
    {"all", kAllLogs},
    {"data", logtype::kData},
    {"xcd", logtype::kExceedance},
    {"fault", logtype::kFault},
    {"trend", logtype::kTrend},
    {"cum", logtype::kCumulative},
    {"setup", logtype::kSetup},
}};

int RunDownload(Invocation& invocation) {
  auto& args = invocation.args;
  const auto device = TakeOption(args, "port");
  const auto aircraft = TakeOption(args, "aircraft");
  const std::string type = TakeOption(args, "type").value_or("all");
  const bool keepLogs = TakeFlag(args, "keep-logs");
  const Credentials credentials = TakeCredentials(args);
  ExpectNoMoreArguments(args);
  PrepareProgramDirectory(invocation.state, invocation.home);
  if (!device || !aircraft) throw UsageError{"download needs --port DEVICE and --aircraft NUMBER"};
  std::uint8_t selection = 0;
  for (const auto& [name, code] : kSelections)
    if (name == type) selection = code;
  if (selection == 0) throw UsageError{"unknown log type: " + type};

  // Keeping the logs in the unit is for system administrators only, as on the screen; a
  // login given without it is checked all the same.
  if (keepLogs || credentials.given()) {
    const int minimum = keepLogs ? kSysAdminLevel : kLimitedUserLevel;
    if (const int status = CheckLoginLevel(invocation, credentials, minimum, keepLogs ? "--keep-logs" : "download");
        status != kExitOk)
      return status;
  }
  LinkState link;
  link.DoNotEraseFlag = keepLogs ? 1 : 0;
  return RunLinkSession(invocation, *aircraft, *device, link, [&](LinkSession& session) {
    const DownloadOutcome outcome = DownloadLogs(session, selection);
    if (outcome.result != 0) return kExitLinkFailure;
    if (!outcome.notCopied.empty()) {
      for (const auto& raw : outcome.notCopied)
        std::cerr << "Not copied into the aircraft directory: " << raw.string() << "\n";
      return kExitFileError;
    }
    std::cout << invocation.state.AircraftDir.string() << "\n";
    return kExitOk;
  });
}

const CommandRegistration registration{{
    "download",
    "download --port DEVICE --aircraft NUMBER [--type all|data|xcd|fault|trend|cum|setup]\n"
    "      [--keep-logs] [--user ID --password PW]   downloads into the aircraft's directories;\n"
    "      --keep-logs (do not erase in the unit) needs a Sys Admin login",
    RunDownload,
}};

}  // namespace
}  // namespace tavo::cli
