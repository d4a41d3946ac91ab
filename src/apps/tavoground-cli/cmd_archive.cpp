// archive and restore: one aircraft's logs to and from a drive's "air_cata", or its text files
// written there, as the archive form does them.

#include <filesystem>

#include "answering_dialogs.h"
#include "cli.h"
#include "core/logs/current_logs.h"
#include "core/shell/access_table.h"
#include "core/shell/archive_operation.h"
#include "login_check.h"
#include "platform/drives.h"

namespace tavo::cli {
namespace {

// Archive and restore share this struct. drive is filled by --to for one and by --from for the
// other, and only archive declares --text.
struct ArchiveOptions {
  std::string aircraft;
  std::filesystem::path drive;
  bool text = false;
  bool yes = false;
  Credentials credentials;
};

// The options both commands take: the aircraft, --yes and the login.
void DeclareCommon(CLI::App& command, ArchiveOptions& options) {
  command.add_option("--aircraft", options.aircraft, "the aircraft number")->required()->type_name("NUMBER");
  command.add_flag("--yes", options.yes, "replace an existing copy of the aircraft without asking");
  DeclareCredentials(command, options.credentials, true);
}

void DeclareArchive(CLI::App& command, ArchiveOptions& options) {
  DeclareCommon(command, options);
  command.add_option("--to", options.drive, "the drive's root directory, which holds (or gets) air_cata")
      ->required()
      ->type_name("DIR");
  command.add_flag("--text", options.text, "write the text files of all the aircraft's logs instead of its logs");
}

void DeclareRestore(CLI::App& command, ArchiveOptions& options) {
  DeclareCommon(command, options);
  command.add_option("--from", options.drive, "the drive's root directory, which holds air_cata")
      ->required()
      ->type_name("DIR");
}

// The login is checked against the level the access table gives the archive button, before the
// drive is touched. `what` names the action in a refusal. Any outcome but Completed gives status
// 3.
int Run(Invocation& invocation, const ArchiveOptions& options, ArchiveOperation operation, const std::string& what) {
  if (const int status = CheckLoginLevel(invocation, options.credentials, LowestLevelFor(kArchiveButton), what);
      status != kExitOk)
    return status;
  // Without --yes, every question RunArchiveOperation asks is answered Cancel. The shown line then
  // tells the user to give --yes.
  AnsweringDialogs dialogs(invocation.dialogs, options.yes, "--yes");
  CurrentLogs logs;
  // A relative --to or --from is resolved against the current directory. Free space is asked of
  // the platform for whatever path the operation passes.
  const ArchiveRequest request{operation, std::filesystem::absolute(options.drive), options.aircraft,
                               [](const std::filesystem::path& path) { return DiskFreeBytes(path); }};
  return RunArchiveOperation(invocation.state, dialogs, logs, request) == ArchiveOutcome::Completed ? kExitOk
                                                                                                   : kExitFileError;
}

int RunArchive(Invocation& invocation, const ArchiveOptions& options) {
  // --text changes both the operation and the action name used in a refusal.
  return Run(invocation, options, options.text ? ArchiveOperation::TextFiles : ArchiveOperation::Archive,
             options.text ? "archive --text" : "archive");
}

int RunRestore(Invocation& invocation, const ArchiveOptions& options) {
  return Run(invocation, options, ArchiveOperation::Restore, "restore");
}

// These namespace-scope objects register both commands when the program starts.
const CommandRegistration archive{
    "archive",
    "copies an aircraft's logs (or, with --text, their text files) to DIR/air_cata (Full User or above; status 3: "
    "not done)",
    {kExitOk, kExitUsage, kExitFileError, kExitRefused}, DeclareArchive, RunArchive};

const CommandRegistration restore{
    "restore",
    "copies an aircraft's logs back from DIR/air_cata into the database (Full User or above; status 3: not done)",
    {kExitOk, kExitUsage, kExitFileError, kExitRefused}, DeclareRestore, RunRestore};

}  // namespace
}  // namespace tavo::cli
