// upload: the upload screen's "Start &Upload" without the screen.

#include "core/link/frame.h"
#include "core/link/upload_session.h"
#include "core/shell/startup.h"
#include "link_command.h"
#include "login_check.h"

namespace tavo::cli {
namespace {

int RunUpload(Invocation& invocation) {
  auto& args = invocation.args;
  const auto device = TakeOption(args, "port");
  const auto aircraft = TakeOption(args, "aircraft");
  const auto log = TakeOption(args, "log");
  const Credentials credentials = TakeCredentials(args);
  ExpectNoMoreArguments(args);
  PrepareProgramDirectory(invocation.state, invocation.home);
  if (!device || !aircraft || !log) throw UsageError{"upload needs --port DEVICE, --aircraft NUMBER and --log cum|setup"};
  if (*log != "cum" && *log != "setup") throw UsageError{"--log is cum or setup"};

  if (const int status = CheckLoginLevel(invocation, credentials, kFullUserLevel, "upload"); status != kExitOk)
    return status;
  LinkState link;
  link.TypeCode = *log == "cum" ? logtype::kCumulative : logtype::kSetup;
  return RunLinkSession(invocation, *aircraft, *device, link, [](LinkSession& session) {
    const UploadOutcome outcome = UploadLog(session);
    if (outcome.status != UploadStatus::Ran) return kExitFileError;  // no upload file; said on stderr
    return outcome.result == 0 ? kExitOk : kExitLinkFailure;
  });
}

const CommandRegistration registration{{
    "upload",
    "upload --port DEVICE --aircraft NUMBER --log cum|setup --user ID --password PW\n"
    "      sends the aircraft's cum.up or setup.up (Full User or above)",
    RunUpload,
}};

}  // namespace
}  // namespace tavo::cli
