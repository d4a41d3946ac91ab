#pragma once
// Parsing a program's command line with CLI11, with the exit statuses both programs share:
// 0 after --help, --version or --completion, 2 after wrong usage.

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace tavo::command_line {

inline constexpr int kExitUsage = 2;

// Adds the hidden "--completion bash" option: it prints the bash completion script of `app`
// (all its commands and options as declared at parse time) and ends the program with 0.
void AddCompletionOption(CLI::App& app);

// Parses argv into `app`. Nothing when the program goes on; otherwise the status it ends with:
// 0 after the help or the version on stdout, kExitUsage after a one-line error and a pointer
// to the help on stderr.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv);

}  // namespace tavo::command_line
