// tavoground-cli: headless use of the same core, for scripting, fleet offices and tests.

#include <filesystem>
#include <iostream>
#include <map>
#include <new>
#include <system_error>

#include <unistd.h>

#include "cli.h"
#include "core/files/link_free_directory.h"
#include "core/shell/interrupted_work.h"
#include "platform/settings.h"

namespace {

using namespace tavo;
using namespace tavo::cli;

// Reads the /proc/self/exe link to find the running executable's directory. When that link cannot
// be read, it falls back to the current working directory, so a default program directory can
// still be derived.
std::filesystem::path ExecutableDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The ground program without its windows, for scripts and fleet offices.", "tavoground-cli"};
  std::string home;
  const CLI::Option* homeOption = app.add_option("--home", home,
                 "the program directory: user file, aircraft database, raw downloads (default: the "
                 "setting paths/home, else the program's own directory in the build tree, or "
                 "~/.local/share/tavoground for an installed program)")
      ->type_name("DIR");
  std::string fleetServer;
  const CLI::Option* fleetServerOption =
      app.add_option("--fleet-server", fleetServer,
                     "the fleet server's address, a libpq URL without a password (default: the setting fleet/server)")
          ->type_name("URL");
  app.set_version_flag("--version", std::string("tavoground-cli ") + TAVO_VERSION);
  // Checked once parsing is done, so an unknown command is named as such first.
  app.parse_complete_callback([&app] {
    // A RequiredError raised here makes parsing fail as a usage error whenever no subcommand was
    // named.
    if (app.get_subcommands().empty()) throw CLI::RequiredError("A command");
  });
  app.footer(ExitCodesHelp({kExitOk, kExitLinkFailure, kExitUsage, kExitFileError, kExitRefused, kExitOtherAircraft,
                            kExitServerNotReachable, kExitServerRefused, kExitServerSchema, kExitServerFailed}) +
             "\nRun \"tavoground-cli COMMAND --help\" for the options and exit codes of a command.");
  // Maps each subcommand to the run its declare step returned. After parsing, the chosen
  // subcommand is looked up here and called with the invocation.
  std::map<const CLI::App*, CommandRun> runs;
  for (const auto& command : RegisteredCommands()) {
    CLI::App* subcommand = app.add_subcommand(command.name, command.description);
    subcommand->footer(ExitCodesHelp(command.exitCodes));
    runs[subcommand] = command.declare(*subcommand);
  }
  command_line::AddCompletionOption(app);
  // When parsing returns a status, main ends with that code and no command runs.
  if (const auto status = command_line::ParseCommandLine(app, argc, argv)) return *status;

  // A given --home wins and is made absolute. Otherwise the setting paths/home is used, else a
  // default derived from the executable's directory.
  const std::filesystem::path programDirectory =
      homeOption->count() == 0 ? Settings().programDirectory().value_or(DefaultProgramDirectory(ExecutableDirectory())) : std::filesystem::absolute(home);
  ProgramState state;
  state.setProgramDirectory(programDirectory);
  // The state already holds the program directory here. It is then passed to
  // FinishInterruptedWork, all before any command runs.
  ProtectProgramDirectory(programDirectory);
  FinishInterruptedWork(state);
  // Dialogs write to standard error, and isatty(2) tells them whether standard error is a
  // terminal.
  ConsoleDialogs dialogs(std::cerr, isatty(2));
  const Settings settings;
  Invocation invocation{programDirectory, state, dialogs,
                        fleetServerOption->count() == 0 ? settings.fleetServer() : fleetServer, settings.fleetLaptop()};
  try {
    // The parse callback ensures a subcommand was chosen, so front() has an element, and every
    // subcommand was registered in runs.
    return runs.at(app.get_subcommands().front())(invocation);
  } catch (const std::bad_alloc&) {
    std::cerr << "Not enough memory for this command\n";
    return kExitFileError;
  }
}
