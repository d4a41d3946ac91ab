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
#include "core/shell/startup.h"

namespace tavo::cli {
namespace {

struct NewLogOptions {
  std::string log;
  std::string aircraft;
};

void DeclareNewLog(CLI::App& command, NewLogOptions& options) {
  command.add_option("LOG", options.log, "the log to create: cum (writes cum.up) or setup (writes setup.up)")
      ->required()
      ->check(CLI::IsMember({"cum", "setup"}));
  command.add_option("--aircraft", options.aircraft, "the aircraft number")
      ->required()
      ->type_name("NUMBER")
      ->check(AircraftNumberCheck());
}

int RunNewLog(Invocation& invocation, const NewLogOptions& options) {
  ProgramState& state = invocation.state;
  PrepareProgramDirectory(state, invocation.home);
  if (const int status = ChooseAircraft(invocation, options.aircraft); status != kExitOk) return status;
  const FileWriteResult written = options.log == "cum" ? WriteCumulativeUpload(state, NewCumulativeRecord())
                                                       : WriteSetupUpload(state, NewSetupRecord());
  if (!written) {
    invocation.dialogs.message(UploadWriteFailureMessage(written, EditedLog::NotKept));
    return kExitFileError;
  }
  std::cout << written.path.string() << "\n";
  return kExitOk;
}

const CommandRegistration registration{"new-log",
                                       "writes a new cum or setup log as the aircraft's cum.up or setup.up",
                                       {kExitOk, kExitUsage, kExitFileError}, DeclareNewLog, RunNewLog};

}  // namespace
}  // namespace tavo::cli
