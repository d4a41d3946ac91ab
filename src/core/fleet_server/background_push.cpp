#include "core/fleet_server/background_push.h"

#include <fcntl.h>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace tavo {

bool StartBackgroundPush(const std::filesystem::path& cliProgram, const std::filesystem::path& home,
                         const std::string& serverAddress, const std::string& laptop) {
  // Everything the child needs is made before the fork: only exec-safe calls follow it.
  std::vector<std::string> args{cliProgram.string(), "--home", home.string(), "fleet", "push",
                                "--server", serverAddress, "--laptop", laptop, "--quiet"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string log = (home / kFleetPushLogName).string();

  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The child starts the push in a new session and ends at once: the push is nobody's
    // child to wait for, and no terminal's signals reach it.
    setsid();
    const pid_t push = fork();
    if (push != 0) _exit(push < 0 ? 1 : 0);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tavo
