// The command lines of tavoground-cli and tavo-sim: help, version, usage errors and the bash
// completion made from the same definitions.

#include <gtest/gtest.h>

#include <algorithm>

#include "sim_process.h"
#include "support/temp_dir.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

// Returns true when `part` occurs anywhere in `text`. An empty `part` always matches.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// `scratch` is the working directory of every run. `home` is passed as `--home` and must stay
// empty in the usage-error test.
class CommandLine : public ::testing::Test {
 protected:
  // Runs the tavo-sim binary from the build's binary directory, with `scratch` as the working
  // directory.
  CliRun sim(std::vector<std::string> args) { return RunProgram(BinDir() / "tavo-sim", std::move(args), scratch.path()); }

  TempDir scratch;
  TempDir home;
};

// Each row must give status 2, no stdout, a stderr starting with the program name and the error,
// and a pointer to the help of the command concerned.
TEST_F(CommandLine, UsageErrorsEndWithStatus2BeforeAnythingIsWritten) {
  const std::string h = home.path().string();
  struct Row {
    std::vector<std::string> args;
    std::string error;  // the first line of stderr
    std::string help;   // the command the second line points to
  };
  // The rows cover options placed after the command that belong before it, options that need a
  // partner (`--user` with `--password`, `--keep-logs` with `--user`), missing required options,
  // values outside a fixed set, and a shell other than bash.
  const Row rows[] = {
      {{}, "A command is required", "tavoground-cli"},
      {{"--home", h, "logbook"}, "The following argument was not expected: logbook", "tavoground-cli"},
      {{"--home"}, "--home: 1 required DIR missing", "tavoground-cli"},
      {{"--home", h, "--bogus"}, "The following argument was not expected: --bogus", "tavoground-cli"},
      {{"login", "--user", "A", "--password", "B", "--home", h}, "The following arguments were not expected: ",
       "tavoground-cli login"},  // --home belongs before the command
      {{"--home", h, "login", "--user", "OPERATOR"}, "--user requires --password", "tavoground-cli login"},
      {{"--home", h, "login", "--password", "MARIGOLD"}, "--user is required", "tavoground-cli login"},
      {{"--home", h, "download", "--port", "/dev/null", "--aircraft", "N900", "--password", "MARIGOLD"},
       "--password requires --user", "tavoground-cli download"},
      {{"--home", h, "login", "--user", "A", "--password", "B", "--level", "3"},
       "The following arguments were not expected: ", "tavoground-cli login"},
      {{"--home", h, "download", "--port", "/dev/null"}, "--aircraft is required", "tavoground-cli download"},
      // A typo is named before the required options it may have been meant as.
      {{"--home", h, "download", "--typo", "x"}, "The following arguments were not expected: --typo x",
       "tavoground-cli download"},
      {{"--home", h, "download", "--port=/dev/null", "--aircraft=N900", "--type=logbook"},
       "--type: logbook not in {all,data,xcd,fault,trend,cum,setup}", "tavoground-cli download"},
      {{"--home", h, "download", "--port", "/dev/null", "--aircraft", "N900", "--keep-logs"},
       "--keep-logs requires --user", "tavoground-cli download"},
      {{"--home", h, "download", "--port", "/dev/null", "--aircraft"}, "--aircraft: 1 required NUMBER missing",
       "tavoground-cli download"},
      {{"--home", h, "upload", "--port", "/dev/null", "--aircraft", "N900", "--log", "data", "--user", "A",
        "--password", "B"},
       "--log: data not in {cum,setup}", "tavoground-cli upload"},
      {{"--home", h, "upload", "--port", "/dev/null", "--aircraft", "N900", "--log", "cum"}, "--user is required",
       "tavoground-cli upload"},
      {{"--home", h, "print", h, "--types", "data,logbook", "--pdf", h}, "--types: unknown log type: logbook",
       "tavoground-cli print"},
      {{"--home", h, "print", h, "--types", "all"}, "--pdf is required", "tavoground-cli print"},
      {{"--home", h, "text", h}, "OUT_DIR is required", "tavoground-cli text"},
      {{"--home", h, "--completion", "zsh"}, "--completion: only bash is supported, not zsh", "tavoground-cli"},
  };
  for (const auto& row : rows) {
    const CliRun run = RunCli(row.args, scratch.path());
    EXPECT_EQ(run.status, 2) << row.error;
    EXPECT_EQ(run.out, "") << row.error;
    // `rfind` anchored at position 0 can only match at the start, so this checks that stderr
    // begins with the prefixed error.
    EXPECT_EQ(run.err.rfind("tavoground-cli: " + row.error, 0), 0u) << run.err;
    // A command's usage error points at that command's own help; an error before any command
    // points at the program's help.
    EXPECT_TRUE(Contains(run.err, "\nRun \"" + row.help + " --help\" for its options and exit codes.\n")) << run.err;
  }
  // Even rows that name `home` as `--home` must not create anything in it.
  EXPECT_TRUE(fs::is_empty(home.path()));
}

TEST_F(CommandLine, HelpOfTheProgramAndOfEveryCommand) {
  const CliRun top = RunCli({"--help"}, scratch.path());
  EXPECT_EQ(top.status, 0);
  EXPECT_EQ(top.err, "");
  // The top-level help must name the global options, every command and the exit-status list,
  // including code 4.
  for (const char* part : {"--home DIR", "--version", "archive", "download", "hectm", "login", "new-log", "print",
                           "restore", "text", "upload", "Exit status:", "4  the login or its level was refused"})
    EXPECT_TRUE(Contains(top.out, part)) << part << " in\n" << top.out;

  struct Row {
    std::string command;
    std::vector<std::string> parts;  // options and arguments
    // Only download and upload are expected to list exit code 1.
    bool linkFailure;                // lists exit code 1
  };
  const Row rows[] = {
      {"download",
       {"--port DEVICE", "--aircraft NUMBER", "--type", "--keep-logs", "--user ID", "--password PW",
        "--accept-other-aircraft", "6  the logs are of another aircraft"},
       true},
      {"upload",
       {"--port DEVICE", "--aircraft NUMBER", "--log", "--user ID", "--password PW", "--accept-other-aircraft",
        "6  the logs are of another aircraft"},
       true},
      {"login", {"--user ID", "--password PW"}, false},
      {"text", {"AIRCRAFT_DIR", "OUT_DIR"}, false},
      {"hectm", {"TREND_FILE", "OUT_FILE"}, false},
      {"print", {"AIRCRAFT_DIR", "--types LIST", "--pdf OUT_DIR"}, false},
      {"archive", {"--aircraft NUMBER", "--to DIR", "--text", "--yes", "--user ID", "--password PW"}, false},
      {"restore", {"--aircraft NUMBER", "--from DIR", "--yes", "--user ID", "--password PW"}, false},
      {"new-log", {"LOG", "--aircraft NUMBER", "--replace", "--user ID", "--password PW"}, false},
  };
  for (const auto& row : rows) {
    const CliRun run = RunCli({row.command, "--help"}, scratch.path());
    EXPECT_EQ(run.status, 0) << row.command;
    // The trailing space makes sure the command name is followed by its usage, not merely
    // contained in a longer word.
    EXPECT_TRUE(Contains(run.out, "Usage: tavoground-cli " + row.command + " ")) << run.out;
    for (const auto& part : row.parts) EXPECT_TRUE(Contains(run.out, part)) << part << " in\n" << run.out;
    EXPECT_TRUE(Contains(run.out, "Exit status:\n  0  done\n")) << run.out;
    // Comparing against the row's flag checks both ways: the line is present for link commands and
    // absent for all others.
    EXPECT_EQ(Contains(run.out, "1  the link to the unit failed"), row.linkFailure) << run.out;
    // Every command lists codes 2 and 3 next to each other, in that order.
    EXPECT_TRUE(Contains(run.out, "2  wrong usage\n  3  a file or input error")) << run.out;
  }
}

TEST_F(CommandLine, SimHelpVersionAndUsageErrors) {
  const CliRun help = sim({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"--logs DIR", "--aircraft-number NUMBER", "--seed N", "--counts DATA,XCD,FAULT,TREND", "--store DIR", "--line-timing",
                           "--frame-bytes N", "--fault KIND[@N]", "checksum", "Exit status:"})
    EXPECT_TRUE(Contains(help.out, part)) << part << " in\n" << help.out;

  // `TAVO_VERSION` is a string macro. Both programs print exactly their name, a space, that
  // version and a newline.
  EXPECT_EQ(sim({"--version"}).out, std::string("tavo-sim ") + TAVO_VERSION + "\n");
  EXPECT_EQ(RunCli({"--version"}, scratch.path()).out, std::string("tavoground-cli ") + TAVO_VERSION + "\n");

  // Each pair holds the arguments and the start of the expected stderr after "tavo-sim: ".
  const std::pair<std::vector<std::string>, std::string> rows[] = {
      {{"--bogus"}, "The following argument was not expected: --bogus"},
      {{"extra"}, "The following argument was not expected: extra"},
      {{"--seed", "x"}, "Could not convert: --seed = x"},
      {{"--counts", "1,2,3"}, "--counts: four numbers 0..255 separated by commas, not \"1,2,3\""},
      {{"--counts=1,2,3,256"}, "--counts: four numbers 0..255 separated by commas"},
      {{"--frame-bytes", "0"}, "--frame-bytes: Value 0 not in range 1 to 255"},
      {{"--fault=nonsense"}, "--fault: unknown fault \"nonsense\"; kinds: no-reply, short, checksum"},
      {{"--logs"}, "--logs: 1 required DIR missing"},
      {{"--aircraft-number", "N900ABCDE"}, "--aircraft-number: an aircraft number of 1 to 8 characters"},
  };
  for (const auto& [args, error] : rows) {
    const CliRun run = sim(args);
    EXPECT_EQ(run.status, 2) << error;
    EXPECT_EQ(run.out, "") << error;  // no PORT line: nothing was served
    EXPECT_EQ(run.err.rfind("tavo-sim: " + error, 0), 0u) << run.err;
  }
}

// The generated completion script, sourced into bash and asked as bash would ask it.
TEST_F(CommandLine, BashCompletionFollowsTheDefinitions) {
  // A file named trend.dn in the working directory gives file-name completion a match for "tr".
  std::ofstream(scratch.path() / "trend.dn") << "x";
  // Both programs generate their bash completion script, which is saved as `<program>.bash` in
  // `scratch` for sourcing.
  for (const auto& program : {"tavoground-cli", "tavo-sim"}) {
    const CliRun made = RunProgram(BinDir() / program, {"--completion", "bash"}, scratch.path());
    ASSERT_EQ(made.status, 0) << made.err;
    std::ofstream(scratch.path() / (std::string(program) + ".bash")) << made.out;
  }
  // Each row holds the words on the command line, with the last one being completed, and the
  // expected candidates joined by spaces. The quoted empty word '' stands for a blank word, so
  // every candidate at that position is offered.
  const std::pair<std::string, std::string> rows[] = {
      {"tavoground-cli dow", "download"},
      {"tavoground-cli --home up up", "upload"},  // the first "up" is the value of --home
      {"tavoground-cli ''", "--help --home --fleet-server --version archive csv download fleet hectm history login new-log print restore text upload users"},
      {"tavoground-cli users ''", "--help --user --password list add delete reset passwd"},
      {"tavoground-cli history ''", "--help import list export"},
      {"tavoground-cli new-log s", "setup"},
      {"tavoground-cli download --ty", "--type"},
      {"tavoground-cli download --port /dev/null --type ''", "all data xcd fault trend cum setup"},
      {"tavoground-cli download --k", "--keep-logs"},
      {"tavoground-cli upload --acc", "--accept-other-aircraft"},
      {"tavoground-cli upload --log s", "setup"},
      {"tavoground-cli hectm tr", "trend.dn"},
      {"tavoground-cli hectm --", "--help"},
      {"tavo-sim --f", "--frame-bytes --fault"},
      {"tavo-sim --a", "--aircraft-number"},
      {"tavo-sim --logs tr", "trend.dn"},
  };
  for (const auto& [words, reply] : rows) {
    // The program name is everything before the first space.
    const std::string program = words.substr(0, words.find(' '));
    std::string function = "_" + program;
    // The completion function is named after the program with dashes turned into underscores, e.g.
    // tavoground-cli gives `_tavoground_cli` and tavo-sim gives `_tavo_sim`.
    std::replace(function.begin(), function.end(), '-', '_');
    // The script sets `COMP_WORDS` from the row and points `COMP_CWORD` at its last word; for
    // "tavoground-cli dow" that is index 1. It then calls the function and prints `COMPREPLY`
    // joined by spaces.
    const std::string script = "cd '" + scratch.path().string() + "' && source ./" + program +
                               ".bash && COMP_WORDS=(" + words +
                               ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && " + function +
                               " && echo \"${COMPREPLY[*]}\"";
    const CliRun run = RunProgram("/bin/bash", {"-c", script}, scratch.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // `echo` adds the trailing newline.
    EXPECT_EQ(run.out, reply + "\n") << words;
  }
}

}  // namespace
}  // namespace tavo::test
