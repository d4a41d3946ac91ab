#pragma once
// A bash completion script made from a program's CLI11 definitions, so completion never
// drifts from the options the program really takes.

#include <string>

namespace CLI {
class App;
}

namespace tavo::command_line {

// The script for `app` and its commands: command names, long options, the choices of
// options that take one of a set of values, and file names for other values and arguments.
// Hidden options (no group) are left out.
std::string BashCompletion(const CLI::App& app);

}  // namespace tavo::command_line
