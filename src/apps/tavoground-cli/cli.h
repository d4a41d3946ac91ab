#pragma once
// The command-line program: its own options (--home), then one command, parsed with CLI11.
//
// Each command lives in a file of its own, cmd_NAME.cpp, and registers itself:
//
//   struct NameOptions { std::string port; bool keep = false; };  // what its options parse into
//
//   void DeclareName(CLI::App& command, NameOptions& options) {
//     command.add_option("--port", options.port, "the serial line to the unit")->required()->type_name("DEVICE");
//     command.add_flag("--keep", options.keep, "...");
//   }
//
//   int RunName(Invocation& invocation, const NameOptions& options) { ...; return kExitOk; }
//
//   const CommandRegistration registration{"name", "what it does, in one line",
//                                          {kExitOk, kExitUsage, kExitFileError}, DeclareName, RunName};
//
// The parser finds every usage error before any command runs, so state what is required
// or allowed on the options themselves (required(), needs(), check(CLI::IsMember(...))) rather
// than in Run. "--help" of the command shows its options and the exit codes it registered.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "command_line/parse_command_line.h"
#include "core/shell/console_dialogs.h"
#include "core/shell/program_state.h"

namespace tavo::cli {

enum ExitCode : int {
  kExitOk = 0,
  kExitLinkFailure = 1,  // a link result other than success
  kExitUsage = command_line::kExitUsage,
  kExitFileError = 3,    // a file or input error
  kExitRefused = 4,      // a refused login or level
  kExitOtherAircraft = 6,  // the unit's logs are of another aircraft; nothing stored, erased or sent
  kExitServerNotReachable = 7,  // the fleet server could not be reached, or the connection broke
  kExitServerRefused = 8,       // the fleet server refused the login or the action
  kExitServerSchema = 9,        // the fleet server's store is newer than this program, or missing
  kExitServerFailed = 10,       // the fleet server failed otherwise (its disk is full, ...)
};

// The exit codes and what each means, for the end of a command's help.
std::string ExitCodesHelp(const std::vector<ExitCode>& codes);

struct Invocation {
  std::filesystem::path home;  // the program directory
  ProgramState& state;         // directories already set from `home`
  Dialogs& dialogs;            // messages go to stderr, one line each
  std::string fleetServer;     // the fleet server's address (--fleet-server, [fleet] server); empty for none
  std::string laptop;          // this laptop's name on the fleet server ([fleet] laptop)
};

// The one message and exit code for damaged rows of a log history that a command left out:
// kExitFileError after "N damaged rows of the log history skipped", else kExitOk.
int SkippedRowsStatus(Invocation& invocation, std::size_t skipped);

using CommandRun = std::function<int(Invocation&)>;

struct Command {
  std::string name;
  std::string description;
  std::vector<ExitCode> exitCodes;
  // Declares the command's options on its CLI11 subcommand and returns the command's run,
  // which reads the values parsed into them.
  std::function<CommandRun(CLI::App&)> declare;
};

struct CommandRegistration {
  explicit CommandRegistration(Command command);

  template <class Options>
  CommandRegistration(std::string name, std::string description, std::vector<ExitCode> exitCodes,
                      void (*declare)(CLI::App&, Options&), int (*run)(Invocation&, const Options&))
      : CommandRegistration(Command{std::move(name), std::move(description), std::move(exitCodes),
                                    [declare, run](CLI::App& command) -> CommandRun {
                                      auto options = std::make_shared<Options>();
                                      declare(command, *options);
                                      return [options, run](Invocation& invocation) { return run(invocation, *options); };
                                    }}) {}
};

// The registered commands, by name.
const std::vector<Command>& RegisteredCommands();

}  // namespace tavo::cli
