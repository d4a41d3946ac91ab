#include "parse_command_line.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "bash_completion.h"

namespace tavo::command_line {

void AddCompletionOption(CLI::App& app) {
  // Triggered as it is parsed, so it works without a command; the empty group hides it.
  app.add_option_function<std::string>(
         "--completion",
         [&app](const std::string& shell) {
           if (shell != "bash") throw CLI::ValidationError("--completion", "only bash is supported, not " + shell);
           std::cout << BashCompletion(app);
           throw CLI::Success();
         },
         "prints the bash completion script")
      ->trigger_on_parse()
      ->group("");
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error);
    std::string command = app.get_name();
    // What was not understood is said first: a typo may be why a required option is missing.
    std::vector<std::string> unexpected = app.remaining();
    for (const CLI::App* sub = &app; !sub->get_subcommands().empty();) {
      sub = sub->get_subcommands().front();
      command += " " + sub->get_name();
      for (std::string& arg : sub->remaining()) unexpected.push_back(std::move(arg));
    }
    std::string what = error.what();
    if (!unexpected.empty()) {
      what = unexpected.size() > 1 ? "The following arguments were not expected:" : "The following argument was not expected:";
      for (const std::string& arg : unexpected) what += " " + arg;
    }
    std::cerr << app.get_name() << ": " << what << "\n"
              << "Run \"" << command << " --help\" for its options and exit codes.\n";
    return kExitUsage;
  }
}

}  // namespace tavo::command_line
