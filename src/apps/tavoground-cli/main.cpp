// tavoground-cli: headless use of the same core, for scripting, fleet offices and tests.

#include <filesystem>
#include <iostream>
#include <system_error>

#include <unistd.h>

#include "cli.h"
#include "platform/settings.h"

namespace {

using namespace tavo;
using namespace tavo::cli;

void PrintUsage(std::ostream& out) {
  out << "usage: tavoground-cli [--home DIR] COMMAND [OPTIONS]\n"
         "       tavoground-cli --help | --version\n\n"
         "commands:\n";
  for (const auto& command : RegisteredCommands())
    out << "  tavoground-cli [--home DIR] " << command.usage << "\n";
  out << "\n--home DIR   the program directory (user file, aircraft database, raw downloads);\n"
         "             by default the setting paths/home, else the program's own directory in the\n"
         "             build tree, or ~/.local/share/tavoground for an installed program\n";
}

std::filesystem::path ExecutableDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.empty()) {
      PrintUsage(std::cerr);
      return kExitUsage;
    }
    if (TakeFlag(args, "help")) {
      PrintUsage(std::cout);
      return kExitOk;
    }
    if (TakeFlag(args, "version")) {
      std::cout << "tavoground-cli " << TAVO_VERSION << "\n";
      return kExitOk;
    }
    std::filesystem::path home = Settings().programDirectory().value_or(DefaultProgramDirectory(ExecutableDirectory()));
    if (!args.empty() && args.front() == "--home") {
      if (args.size() < 2) throw UsageError{"--home needs a value"};
      home = std::filesystem::absolute(args[1]);
      args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) throw UsageError{"no command given"};
    const std::string name = args.front();
    args.erase(args.begin());
    for (const auto& command : RegisteredCommands()) {
      if (command.name != name) continue;
      ProgramState state;
      state.setProgramDirectory(home);
      ConsoleDialogs dialogs(std::cerr, isatty(2));
      Invocation invocation{home, args, state, dialogs};
      return command.run(invocation);
    }
    throw UsageError{"unknown command: " + name};
  } catch (const UsageError& error) {
    std::cerr << "tavoground-cli: " << error.message << "\n";
    PrintUsage(std::cerr);
    return kExitUsage;
  }
}
