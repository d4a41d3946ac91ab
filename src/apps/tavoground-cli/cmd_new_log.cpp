// new-log: a new cumulative or setup log written as the aircraft's upload file, so a unit
// reset can be prepared without the window.

#include <iostream>
#include <string>

#include "aircraft_choice.h"
#include "cli.h"
#include "core/logs/common/upload_file.h"
#include "core/logs/cumulative/cumulative_upload.h"
#include "core/logs/cumulative/new_cumulative_log.h"
#include "core/logs/setup/new_setup_log.h"
#include "core/logs/setup/setup_upload.h"
#include "core/shell/access_table.h"
#include "core/shell/safe_path.h"
#include "core/shell/startup.h"
#include "login_check.h"

namespace tavo::cli {
namespace {

// `log` is "cum" or "setup", as the check on LOG allows; `replace` is set only by --replace.
struct NewLogOptions {
  std::string log;
  std::string aircraft;
  bool replace = false;
  Credentials credentials;
};

// An edited upload file is work: it is replaced only when asked, and then kept once beside
// the new one as NAME.bak. The message and exit code when it must stay, else kExitOk.
int KeepOrRefuse(Invocation& invocation, const std::filesystem::path& uploadFile, bool replace) {
  // With no upload file there is nothing to keep and the new log may be written.
  if (!EntryExists(uploadFile)) return kExitOk;
  if (!replace) {
    invocation.dialogs.message(uploadFile.string() + " exists and is left as it is; --replace replaces it (keeping it as " +
                               uploadFile.filename().string() + ".bak)");
    return kExitFileError;
  }
  std::filesystem::path kept = uploadFile;
  kept += ".bak";
  // If the copy fails, the command stops before writing, so the existing upload file stays
  // unchanged.
  if (const FileWriteResult copied = CopyFileAtomically(uploadFile, kept); !copied) {
    invocation.dialogs.message("The upload file could not be kept before it is replaced:\n" + copied.message() +
                               "\nIt is left as it is.");
    return kExitFileError;
  }
  return kExitOk;
}

void DeclareNewLog(CLI::App& command, NewLogOptions& options) {
  command.add_option("LOG", options.log, "the log to create: cum (writes cum.up) or setup (writes setup.up)")
      ->required()
      ->check(CLI::IsMember({"cum", "setup"}));
  command.add_option("--aircraft", options.aircraft, "the aircraft number")
      ->required()
      ->type_name("NUMBER")
      ->check(AircraftNumberCheck());
  command.add_flag("--replace", options.replace,
                   "replace an existing upload file (else status 3 and the file is left as it is); the replaced "
                   "file is kept as cum.up.bak or setup.up.bak");
  DeclareCredentials(command, options.credentials, true);
}

int RunNewLog(Invocation& invocation, const NewLogOptions& options) {
  ProgramState& state = invocation.state;
  // The program directory is prepared before the login is checked.
  PrepareProgramDirectory(state, invocation.home);
  if (const int status =
          CheckLoginLevel(invocation, options.credentials, LowestLevelFor(kModifyLogsButton), "new-log");
      status != kExitOk)
    return status;
  // ChooseAircraft makes the aircraft current, and the upload file is then resolved inside the
  // aircraft directory it sets.
  if (const int status = ChooseAircraft(invocation, options.aircraft); status != kExitOk) return status;
  // Any LOG other than "cum" is "setup"; the IsMember check allows only those two.
  const bool cumulative = options.log == "cum";
  // When ResolveInside yields no path, no existing file is checked before writing.
  if (const auto existing = ResolveInside(state.AircraftDir, cumulative ? kCumulativeUploadFile : kSetupUploadFile))
    if (const int status = KeepOrRefuse(invocation, *existing, options.replace); status != kExitOk) return status;
  // A fresh record of the chosen kind is written as the upload file.
  const FileWriteResult written = cumulative ? WriteCumulativeUpload(state, NewCumulativeRecord())
                                                       : WriteSetupUpload(state, NewSetupRecord());
  if (!written) {
    // EditedLog::NotKept is passed to the message that describes the failed write.
    invocation.dialogs.message(UploadWriteFailureMessage(written, EditedLog::NotKept));
    return kExitFileError;
  }
  // On success the written file's path is the only thing printed on stdout.
  std::cout << written.path.string() << "\n";
  return kExitOk;
}

const CommandRegistration registration{"new-log",
                                       "writes a new cum or setup log as the aircraft's cum.up or setup.up "
                                       "(Full User or above)",
                                       {kExitOk, kExitUsage, kExitFileError, kExitRefused}, DeclareNewLog, RunNewLog};

}  // namespace
}  // namespace tavo::cli
