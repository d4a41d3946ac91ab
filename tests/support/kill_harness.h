#pragma once
// Runs a piece of work in a child process killed with SIGKILL at a chosen moment, as a crash
// or a pulled plug stops the program. The moments are the kill points the work reaches: every
// step of the file layer (each write, rename and directory flush) and every call of KillPoint()
// (e.g. at each frame on the line). The same work reaches the same points in the same order,
// so a test can kill it at each of them in turn.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "core/files/write_fault.h"

namespace tavo::test {

namespace kill_detail {
inline int& PointsReached() {
  static int reached = 0;
  return reached;
}
inline int& KillAt() {
  static int at = 0;
  return at;
}
}  // namespace kill_detail

// One kill point; in the child of RunKilledAt the chosen one ends the process at once.
inline void KillPoint() {
  if (++kill_detail::PointsReached() == kill_detail::KillAt()) ::raise(SIGKILL);
}

struct KilledRun {
  bool killed = false;      // ended by the kill (else it ran to its end)
  int pointsReached = -1;   // kill points of a run to its end
};

// Runs `work` in a child killed at its `at`th kill point (1-based; 0 lets it run to its end).
// The child leaves by _exit: it removes nothing of the parent's (temporary directories stay).
inline KilledRun RunKilledAt(int at, const std::function<void()>& work) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    kill_detail::KillAt() = at;
    kill_detail::PointsReached() = 0;
    SetFileStepHookForTesting([](FileStep) {
      KillPoint();
      return 0;
    });
    work();
    const int reached = kill_detail::PointsReached();
    [[maybe_unused]] const auto written = ::write(pipeFds[1], &reached, sizeof reached);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  KilledRun run;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child)
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  int reached = -1;
  if (::read(pipeFds[0], &reached, sizeof reached) == sizeof reached) run.pointsReached = reached;
  ::close(pipeFds[0]);
  return run;
}

}  // namespace tavo::test
