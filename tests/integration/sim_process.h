#pragma once
// The real programs as child processes: tavo-sim on its pseudo-terminal, and one run of
// tavoground-cli (or another program) with its exit status, stdout and stderr.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/file_bytes.h"

extern char** environ;

namespace tavo::test {

#ifdef TAVO_BIN_DIR
inline std::filesystem::path BinDir() { return TAVO_BIN_DIR; }
#endif

inline std::vector<char*> ArgPointers(std::vector<std::string>& args) {
  std::vector<char*> pointers;
  for (auto& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return pointers;
}

// tavo-sim, started with `options`; serves until destroyed (stdin closed, then SIGTERM).
class SimProcess {
 public:
#ifdef TAVO_BIN_DIR
  explicit SimProcess(std::vector<std::string> options) : SimProcess(BinDir() / "tavo-sim", std::move(options)) {}
#endif
  SimProcess(const std::filesystem::path& program, std::vector<std::string> options) {
    std::vector<std::string> args = {program.string()};
    args.insert(args.end(), options.begin(), options.end());
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    auto argv = ArgPointers(args);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    if (spawned != 0) throw std::runtime_error("cannot start tavo-sim");
    FILE* out_stream = fdopen(out[0], "r");
    char line[256] = {};
    if (!fgets(line, sizeof line, out_stream)) throw std::runtime_error("tavo-sim printed no PORT line");
    fclose(out_stream);
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.rfind("PORT ", 0) != 0) throw std::runtime_error("unexpected first line: " + text);
    device_ = text.substr(5);
  }
  ~SimProcess() {
    close(stdin_);
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  const std::string& device() const { return device_; }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  std::string device_;
};

struct CliRun {
  int status = -1;
  std::string err;
  std::string out;
};

// One run of `program` with `args`; stderr and stdout are collected through files in `scratch`.
inline CliRun RunProgram(const std::filesystem::path& program, std::vector<std::string> args,
                         const std::filesystem::path& scratch) {
  args.insert(args.begin(), program.string());
  const auto errPath = scratch / "cli-stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto outPath = scratch / "cli-stdout.txt";
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  auto argv = ArgPointers(args);
  pid_t pid = -1;
  CliRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.err = ReadFileText(errPath);
  run.out = ReadFileText(outPath);
  return run;
}

// Starts `args` (the program first) with stdout and stderr sent to /dev/null, for a test that
// kills it or waits for it itself; the child's pid, or -1 when it did not start.
inline pid_t SpawnQuiet(std::vector<std::string> args) {
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  auto argv = ArgPointers(args);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  return spawned == 0 ? pid : -1;
}

#ifdef TAVO_BIN_DIR
// One run of tavoground-cli with `args`.
inline CliRun RunCli(std::vector<std::string> args, const std::filesystem::path& scratch) {
  return RunProgram(BinDir() / "tavoground-cli", std::move(args), scratch);
}
#endif

}  // namespace tavo::test
