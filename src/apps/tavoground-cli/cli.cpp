/*
 * Keeps the process-wide list of commands. Each CommandRegistration object adds to it during
 * static initialisation and keeps it sorted by name. The file also builds the exit-status text for
 * help and the status for skipped history rows.
 */
#include "cli.h"

#include <algorithm>

#include "core/history/history_store.h"

namespace tavo::cli {
namespace {

// A function-local static is built on first use. Registrations in other files' static objects
// therefore find it ready, whatever order those files initialise in.
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

const char* Meaning(ExitCode code) {
  switch (code) {
    case kExitOk:
      return "done";
    case kExitLinkFailure:
      return "the link to the unit failed";
    case kExitUsage:
      return "wrong usage";
    case kExitFileError:
      return "a file or input error";
    case kExitRefused:
      return "the login or its level was refused";
    case kExitOtherAircraft:
      return "the logs are of another aircraft (see --accept-other-aircraft): nothing stored, erased or sent";
    case kExitServerNotReachable:
      return "the fleet server could not be reached";
    case kExitServerRefused:
      return "the fleet server refused the login or the action";
    case kExitServerSchema:
      return "the fleet server's store is of a newer program, or not set up";
    case kExitServerFailed:
      return "the fleet server failed (its disk is full, ...)";
  }
  // Reached only for a value outside the named codes, which then gets an empty meaning.
  return "";
}

}  // namespace

std::string ExitCodesHelp(const std::vector<ExitCode>& codes) {
  std::string text = "Exit status:";
  // For example, {kExitOk, kExitFileError} gives "Exit status:", then "  0  done", then "  3  a
  // file or input error", each on its own line.
  for (const ExitCode code : codes) text += "\n  " + std::to_string(static_cast<int>(code)) + "  " + Meaning(code);
  return text;
}

int SkippedRowsStatus(Invocation& invocation, std::size_t skipped) {
  if (skipped == 0) return kExitOk;
  invocation.dialogs.message(SkippedRowsMessage(skipped));
  return kExitFileError;
}

CommandRegistration::CommandRegistration(Command command) {
  Registry().push_back(std::move(command));
  // Sorting after every insertion keeps the list in name order, whatever order the registering
  // files initialise in.
  std::sort(Registry().begin(), Registry().end(),
            [](const Command& a, const Command& b) { return a.name < b.name; });
}

const std::vector<Command>& RegisteredCommands() { return Registry(); }

}  // namespace tavo::cli
