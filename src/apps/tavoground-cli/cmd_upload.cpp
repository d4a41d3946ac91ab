// upload: the upload screen's "Start &Upload" without the screen.

#include <string>

#include "core/link/frame.h"
#include "core/link/upload_session.h"
#include "core/shell/access_table.h"
#include "core/shell/startup.h"
#include "link_command.h"
#include "login_check.h"

namespace tavo::cli {
namespace {

// `log` picks the edited log to send; `link` holds the options every link command shares.
struct UploadOptions {
  LinkOptions link;
  std::string log;
  Credentials credentials;
};

void DeclareUpload(CLI::App& command, UploadOptions& options) {
  // The lambda declares --log and the credentials between --aircraft and --fast, so the help lists
  // them there.
  DeclareLinkOptions(command, options.link, "the aircraft number", [&] {
    command.add_option("--log", options.log, "the edited log to send: the aircraft's cum.up or setup.up")
        ->required()
        ->type_name("LOG")
        ->check(CLI::IsMember({"cum", "setup"}));
    DeclareCredentials(command, options.credentials, true);
  },
  "send the log even when the unit's log names another aircraft than the upload file, or the file is a new "
  "log (else status 6 before anything is sent)");
}

int RunUpload(Invocation& invocation, const UploadOptions& options) {
  // The program directory is prepared first, and then the login must reach the level the access
  // table gives the Upload Logs button.
  PrepareProgramDirectory(invocation.state, invocation.home);
  if (const int status = CheckLoginLevel(invocation, options.credentials, LowestLevelFor(kUploadLogsButton), "upload"); status != kExitOk)
    return status;
  LinkState link;
  // The log type is set in the link state before the session is built around it.
  link.TypeCode = options.log == "cum" ? logtype::kCumulative : logtype::kSetup;
  return RunLinkSession(invocation, options.link, link, [&](LinkSession& session) {
    const UploadOutcome outcome = UploadLog(session);
    // The other-aircraft refusal gives kExitOtherAircraft, which the help calls status 6. A run
    // that did take place but returns a result other than 0 gives kExitLinkFailure.
    if (outcome.status == UploadStatus::OtherAircraft) return kExitOtherAircraft;
    if (outcome.status != UploadStatus::Ran) return kExitFileError;  // no upload file; said on stderr
    return outcome.result == 0 ? kExitOk : kExitLinkFailure;
  });
}

const CommandRegistration registration{"upload",
                                       "sends an aircraft's edited cum or setup log to the unit (Full User or above)",
                                       {kExitOk, kExitLinkFailure, kExitUsage, kExitFileError, kExitRefused, kExitOtherAircraft},
                                       DeclareUpload, RunUpload};

}  // namespace
}  // namespace tavo::cli
