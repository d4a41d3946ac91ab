// archive and restore: one aircraft's logs to and from a drive's "air_cata", or its text files
// written there, as the archive form does them.

#include <filesystem>

#include "cli.h"
#include "core/logs/current_logs.h"
#include "core/shell/archive_operation.h"
#include "platform/drives.h"

namespace tavo::cli {
namespace {

struct ArchiveOptions {
  std::string aircraft;
  std::filesystem::path drive;
  bool text = false;
  bool yes = false;
};

// Shows every message; a question is answered OK only when --yes was given.
class AnsweringDialogs : public Dialogs {
 public:
  AnsweringDialogs(Dialogs& shown, bool yes) : shown_(shown), yes_(yes) {}

  DialogAnswer message(std::string_view text, DialogButtons buttons, DialogIcon icon,
                       std::string_view title) override {
    if (buttons == DialogButtons::Ok) return shown_.message(text, buttons, icon, title);
    shown_.message(std::string(text) + (yes_ ? " (yes: --yes)" : " (no: give --yes to replace)"), DialogButtons::Ok,
                   icon, title);
    return yes_ ? DialogAnswer::Ok : DialogAnswer::Cancel;
  }
  void setBusy(bool busy) override { shown_.setBusy(busy); }
  void setProgress(std::string_view gauge, double percent) override { shown_.setProgress(gauge, percent); }

 private:
  Dialogs& shown_;
  bool yes_;
};

void DeclareCommon(CLI::App& command, ArchiveOptions& options) {
  command.add_option("--aircraft", options.aircraft, "the aircraft number")->required()->type_name("NUMBER");
  command.add_flag("--yes", options.yes, "replace an existing copy of the aircraft without asking");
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

int Run(Invocation& invocation, const ArchiveOptions& options, ArchiveOperation operation) {
  AnsweringDialogs dialogs(invocation.dialogs, options.yes);
  CurrentLogs logs;
  const ArchiveRequest request{operation, std::filesystem::absolute(options.drive), options.aircraft,
                               [](const std::filesystem::path& path) { return DiskFreeBytes(path); }};
  return RunArchiveOperation(invocation.state, dialogs, logs, request) == ArchiveOutcome::Completed ? kExitOk
                                                                                                   : kExitFileError;
}

int RunArchive(Invocation& invocation, const ArchiveOptions& options) {
  return Run(invocation, options, options.text ? ArchiveOperation::TextFiles : ArchiveOperation::Archive);
}

int RunRestore(Invocation& invocation, const ArchiveOptions& options) {
  return Run(invocation, options, ArchiveOperation::Restore);
}

const CommandRegistration archive{
    "archive",
    "copies an aircraft's logs (or, with --text, their text files) to DIR/air_cata (status 3: not done)",
    {kExitOk, kExitUsage, kExitFileError}, DeclareArchive, RunArchive};

const CommandRegistration restore{
    "restore", "copies an aircraft's logs back from DIR/air_cata into the database (status 3: not done)",
    {kExitOk, kExitUsage, kExitFileError}, DeclareRestore, RunRestore};

}  // namespace
}  // namespace tavo::cli
