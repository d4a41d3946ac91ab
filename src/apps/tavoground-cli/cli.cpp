#include "cli.h"

#include <algorithm>

namespace tavo::cli {
namespace {

std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace

CommandRegistration::CommandRegistration(Command command) {
  Registry().push_back(std::move(command));
  std::sort(Registry().begin(), Registry().end(),
            [](const Command& a, const Command& b) { return a.name < b.name; });
}

const std::vector<Command>& RegisteredCommands() { return Registry(); }

std::optional<std::string> TakeOption(std::vector<std::string>& args, std::string_view name) {
  const std::string flag = "--" + std::string(name);
  auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return std::nullopt;
  if (std::next(it) == args.end()) throw UsageError{flag + " needs a value"};
  std::string value = *std::next(it);
  args.erase(it, std::next(it, 2));
  return value;
}

bool TakeFlag(std::vector<std::string>& args, std::string_view name) {
  const std::string flag = "--" + std::string(name);
  auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

void ExpectNoMoreArguments(const std::vector<std::string>& args) {
  if (!args.empty()) throw UsageError{"unexpected argument: " + args.front()};
}

}  // namespace tavo::cli
