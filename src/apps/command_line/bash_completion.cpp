/*
 * Builds a bash completion function from a CLI11 app. WordsOf gathers, for the program and for
 * each command, the long options, which of them take a value, the value sets CLI11 shows in type
 * names, and whether positional arguments exist. BashCompletion writes a loop that finds the
 * command word, skipping the values of the program's own valued options. It then writes one case
 * branch per command and a final "*" branch for the program, each filled by WriteCase, and a
 * shared tail that offers choices, file names or options for the current word.
 */
#include "bash_completion.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <sstream>
#include <vector>

namespace tavo::command_line {
namespace {

// The completion words of one app level; each string is a space-separated list, as compgen -W
// takes it.
struct Words {
  std::string options;  // long options and command names offered for a new word
  std::string valued;   // options whose next word is their value
  std::vector<std::pair<std::string, std::string>> choices;  // option, its values
  bool arguments = false;                                    // takes file arguments
  std::string firstArgumentChoices;                          // values of a first argument with a set
};

// Adds a word with no leading space: "" and "--a" give "--a", then "--a" and "--b" give "--a --b".
std::string Joined(const std::string& list, const std::string& word) { return list.empty() ? word : list + " " + word; }

// The values of a set-membership check, which CLI11 shows in the type name as "{a,b,c}".
std::string Choices(const CLI::Option& option) {
  // A type name such as "TEXT:{a,b,c}" yields "a b c"; a type name without both braces yields an
  // empty string, meaning no set.
  const std::string type = option.get_type_name();
  const auto open = type.find('{');
  const auto close = type.find('}', open);
  if (open == std::string::npos || close == std::string::npos) return {};
  std::string values = type.substr(open + 1, close - open - 1);
  for (char& c : values)
    if (c == ',') c = ' ';
  return values;
}

Words WordsOf(const CLI::App& app) {
  Words words;
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_positional()) {
      // Only the first positional's set is kept, while any positional marks that file arguments
      // are taken.
      if (!words.arguments) words.firstArgumentChoices = Choices(*option);
      words.arguments = true;
      continue;
    }
    // Options in the empty group are hidden, as --completion is; options with only a short name
    // are not offered either.
    if (option->get_group().empty() || option->get_lnames().empty()) continue;
    const std::string name = "--" + option->get_lnames().front();
    words.options = Joined(words.options, name);
    // A maximum of zero values marks a flag: it is offered, but its next word is not a value.
    if (option->get_expected_max() == 0) continue;  // a flag
    words.valued = Joined(words.valued, name);
    if (std::string values = Choices(*option); !values.empty()) words.choices.emplace_back(name, values);
  }
  // Command names are offered at the same place as the long options.
  for (const CLI::App* command : app.get_subcommands({})) words.options = Joined(words.options, command->get_name());
  return words;
}

// Writes one case branch that sets the shell variables. arguments is left empty when there are
// none, so the tail's -n test fails. choices is set only when the previous word is an option with
// a set, or the command itself.
void WriteCase(std::ostream& out, const std::string& pattern, const Words& words) {
  out << "    " << pattern << ")\n"
      << "      options=\"" << words.options << "\" valued=\"" << words.valued << "\" arguments="
      << (words.arguments ? "1" : "") << "\n";
  for (const auto& [option, values] : words.choices)
    out << "      [[ $prev == " << option << " ]] && choices=\"" << values << "\"\n";
  // The word right after the command is its first argument.
  if (!words.firstArgumentChoices.empty())
    out << "      [[ $prev == \"$command\" ]] && choices=\"" << words.firstArgumentChoices << "\"\n";
  out << "      ;;\n";
}

}  // namespace

std::string BashCompletion(const CLI::App& app) {
  std::string function = "_";
  // Makes the shell function name from the program name, with every non-alphanumeric character
  // becoming '_': "tavo-sim" gives "_tavo_sim".
  for (const char c : app.get_name()) function += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const Words top = WordsOf(app);
  const auto commands = app.get_subcommands({});

  std::ostringstream out;
  out << "# bash completion for " << app.get_name() << ", made by \"" << app.get_name() << " --completion bash\"\n"
      << function << "() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      << "  local command= options= valued= arguments= choices= i\n";
  // Without commands, no loop is written, so command stays empty and only the "*" branch matches.
  if (!commands.empty()) {
    // The command is the first word that names one, values of the program's own options skipped.
    out << "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
        << "    case ${COMP_WORDS[i]} in\n";
    if (!top.valued.empty()) {
      // "--a --b" becomes the case pattern "--a|--b", and ((i++)) skips the value that follows
      // such an option.
      std::string pattern = top.valued;
      for (char& c : pattern)
        if (c == ' ') c = '|';
      out << "      " << pattern << ") ((i++)) ;;\n";
    }
    std::string names;
    for (const CLI::App* command : commands) names += (names.empty() ? "" : "|") + command->get_name();
    out << "      " << names << ") command=${COMP_WORDS[i]}; break ;;\n"
        << "    esac\n"
        << "  done\n";
  }
  out << "  case $command in\n";
  for (const CLI::App* command : commands) WriteCase(out, command->get_name(), WordsOf(*command));
  // The "*" branch comes last, so it takes over when no command word was found.
  WriteCase(out, "*", top);
  // Choices win first. File names come next, when the previous word is a valued option or when
  // arguments are taken and the word does not start with '-'. Otherwise options are offered. The
  // spaces around $valued make the match hit whole option names only.
  out << "  esac\n"
      << "  if [[ -n $choices ]]; then\n"
      << "    mapfile -t COMPREPLY < <(compgen -W \"$choices\" -- \"$cur\")\n"
      << "  elif [[ \" $valued \" == *\" $prev \"* || ( -n $arguments && $cur != -* ) ]]; then\n"
      << "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
      << "  else\n"
      << "    mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n"
      << "  fi\n"
      << "}\n"
      << "complete -o filenames -F " << function << " " << app.get_name() << "\n";
  return out.str();
}

}  // namespace tavo::command_line
