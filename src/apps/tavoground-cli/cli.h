#pragma once
// The command-line program: global options, then one command. Each command lives in a
// file of its own and registers itself with a CommandRegistration.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/console_dialogs.h"
#include "core/shell/program_state.h"

namespace tavo::cli {

enum ExitCode : int {
  kExitOk = 0,
  kExitLinkFailure = 1,  // a link result other than success
  kExitUsage = 2,
  kExitFileError = 3,    // a file or input error
  kExitRefused = 4,      // a refused login or level
};

struct Invocation {
  std::filesystem::path home;     // the program directory
  std::vector<std::string> args;  // the command's own arguments, options included
  ProgramState& state;            // directories already set from `home`
  Dialogs& dialogs;               // messages go to stderr, one line each
};

struct Command {
  std::string name;
  std::string usage;  // the synopsis after "tavoground-cli [--home DIR] "
  int (*run)(Invocation&);
};

struct CommandRegistration {
  explicit CommandRegistration(Command command);
};

const std::vector<Command>& RegisteredCommands();

// Removes "--name VALUE" from args and returns VALUE; nothing when absent. A trailing
// "--name" without a value throws UsageError.
std::optional<std::string> TakeOption(std::vector<std::string>& args, std::string_view name);
// Removes "--name" from args; true when it was there.
bool TakeFlag(std::vector<std::string>& args, std::string_view name);
// Throws UsageError naming the first argument left in args, once a command has taken its own.
void ExpectNoMoreArguments(const std::vector<std::string>& args);

struct UsageError {
  std::string message;
};

}  // namespace tavo::cli
