// Time from a stop request in the middle of a data log to the end of the session (the account
// shown), with the real link (QSerialPort) over a pseudo-terminal against tavo-sim pacing its
// bytes like a 9600-baud line, at both paces. Targets: 600 ms at the fixed pace, 100 ms at the
// fast pace. Each pace is stopped three times, at different moments of a frame.

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "bench_line.h"
#include "core/link/download_session.h"
#include "core/link/frame.h"
#include "core/link/link_result.h"
#include "platform/event_waiter.h"
#include "platform/qt_serial_port.h"

namespace {

using Clock = std::chrono::steady_clock;

// The user: presses Stop `delayMs` after the data logs' turn has begun (their gauge shows 5),
// and sees the account that ends the session.
class StoppingUser : public tavo::Dialogs {
 public:
  explicit StoppingUser(int delayMs) : delayMs_(delayMs) {}
  tavo::DialogAnswer message(std::string_view, tavo::DialogButtons, tavo::DialogIcon, std::string_view) override {
    endedAt = Clock::now();
    return tavo::DialogAnswer::Ok;
  }
  void setBusy(bool) override {}
  void setProgress(std::string_view gauge, double percent) override {
    if (gauge != "data_gauge" || percent != 5) return;
    QTimer::singleShot(delayMs_, Qt::PreciseTimer, [this] {
      stoppedAt = Clock::now();
      session->requestStop();
    });
  }

  tavo::LinkSession* session = nullptr;
  std::optional<Clock::time_point> stoppedAt;
  std::optional<Clock::time_point> endedAt;

 private:
  int delayMs_;
};

struct Pace {
  const char* name;
  tavo::LinkPace pace;
  double targetMs;
  int delaysMs[3];  // all inside the data log, at different moments of a frame
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  tavo::bench::BenchLine line({"--line-timing", "--counts", "1,0,0,0"});
  tavo::QtSerialPort port(line.sim.device());
  if (!line.open(port)) return 1;

  // A data log is 47 frames of 255 bytes: about 25 s at the fixed pace, 13 s at the fast pace.
  const Pace paces[] = {{"fixed", tavo::LinkPace::Fixed, 600, {1500, 1730, 1960}},
                        {"fast", tavo::LinkPace::Fast, 100, {400, 490, 580}}};
  bool withinTargets = true;
  for (const Pace& pace : paces) {
    double worstMs = 0, sumMs = 0;
    for (const int delay : pace.delaysMs) {
      tavo::LinkState link;
      tavo::EventWaiter waiter;
      StoppingUser user(delay);
      tavo::LinkSession session(link, port, waiter, user, line.program);
      session.setPace(pace.pace);
      user.session = &session;
      const auto outcome = tavo::DownloadLogs(session, tavo::logtype::kData);
      if (outcome.result != tavo::linkresult::kStopped || !user.stoppedAt || !user.endedAt) {
        std::fprintf(stderr, "%s pace: the download was not stopped (result %d)\n", pace.name, outcome.result);
        return 1;
      }
      const double ms = std::chrono::duration<double, std::milli>(*user.endedAt - *user.stoppedAt).count();
      worstMs = std::max(worstMs, ms);
      sumMs += ms;
      waiter.waitMilliseconds(1000);  // the unit finishes the frame it was sending
    }
    const bool within = worstMs <= pace.targetMs;
    withinTargets = withinTargets && within;
    std::printf("stop at the %s pace: %.1f ms worst, %.1f ms mean of %zu stops in the middle of a data log "
                "(target %.0f ms)%s\n",
                pace.name, worstMs, sumMs / std::size(pace.delaysMs), std::size(pace.delaysMs), pace.targetMs,
                within ? "" : " OUTSIDE the target");
  }
  return withinTargets ? 0 : 1;
}
