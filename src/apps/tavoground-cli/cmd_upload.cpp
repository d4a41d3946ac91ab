// upload: the upload screen's "Start &Upload" without the screen.

#include <iostream>

#include "core/link/frame.h"
#include "core/link/upload_session.h"
#include "core/shell/startup.h"
#include "link_command.h"
#include "platform/event_waiter.h"

namespace tavo::cli {
namespace {

int RunUpload(Invocation& invocation) {
  auto& args = invocation.args;
  const auto device = TakeOption(args, "port");
  const auto aircraft = TakeOption(args, "aircraft");
  const auto log = TakeOption(args, "log");
  const auto user = TakeOption(args, "user");
  const auto password = TakeOption(args, "password");
  if (!args.empty()) throw UsageError{"unexpected argument: " + args.front()};
  PrepareProgramDirectory(invocation.state, invocation.home);
  if (!device || !aircraft || !log) throw UsageError{"upload needs --port DEVICE, --aircraft NUMBER and --log cum|setup"};
  if (*log != "cum" && *log != "setup") throw UsageError{"--log is cum or setup"};

  if (const int status = CheckLoginLevel(invocation, user, password, kFullUserLevel, "upload"); status != kExitOk)
    return status;
  if (const int status = ChooseAircraft(invocation, *aircraft); status != kExitOk) return status;

  LinkApplication application;
  QtSerialPort port(*device);
  if (const int status = OpenPort(port); status != kExitOk) return status;
  LinkState link;
  link.TypeCode = *log == "cum" ? logtype::kCumulative : logtype::kSetup;
  EventWaiter waiter;
  LinkSession session(link, port, waiter, invocation.dialogs, invocation.state);
  const UploadOutcome outcome = UploadLog(session);
  if (outcome.status != UploadStatus::Ran) return kExitFileError;  // no upload file; said on stderr
  return outcome.result == 0 ? kExitOk : kExitLinkFailure;
}

const CommandRegistration registration{{
    "upload",
    "upload --port DEVICE --aircraft NUMBER --log cum|setup --user ID --password PW\n"
    "      sends the aircraft's cum.up or setup.up (Full User or above)",
    RunUpload,
}};

}  // namespace
}  // namespace tavo::cli
