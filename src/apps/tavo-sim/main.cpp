// tavo-sim: a simulated TAVO on a pseudo-terminal. Prints "PORT /dev/pts/N" first, then
// answers the ground program on that port until stdin closes or it is terminated.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/unit/generated_unit_logs.h"
#include "core/unit/simulated_unit.h"
#include "pty_line.h"

namespace {

using namespace tavo;
namespace fs = std::filesystem;

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

struct Options {
  std::optional<fs::path> logs;
  std::optional<fs::path> store;
  std::uint32_t seed = 1;
  UnitLogCounts counts = kDefaultUnitLogCounts;
  bool lineTiming = false;
  SimulatedUnitOptions unit;
};

constexpr const char* kUsage =
    "usage: tavo-sim [--logs DIR] [--seed N] [--counts DATA,XCD,FAULT,TREND] [--store DIR]\n"
    "                [--line-timing] [--frame-bytes 1..255] [--fault KIND[@N]]\n";

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

bool ParseCounts(std::string_view text, UnitLogCounts& counts) {
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const auto comma = text.find(',');
    if ((comma == std::string_view::npos) != (i + 1 == counts.size())) return false;
    if (!ParseNumber(text.substr(0, comma), counts[i]) || counts[i] < 0 || counts[i] > 255) return false;
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
  }
  return true;
}

// The options, or nothing (after a message on stderr) when they are wrong.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    std::optional<std::string_view> v;
    bool ok = true;
    if (arg == "--line-timing") {
      options.lineTiming = true;
    } else if (arg == "--logs" && (v = value())) {
      options.logs = fs::path(*v);
    } else if (arg == "--store" && (v = value())) {
      options.store = fs::path(*v);
    } else if (arg == "--seed" && (v = value())) {
      ok = ParseNumber(*v, options.seed);
    } else if (arg == "--counts" && (v = value())) {
      ok = ParseCounts(*v, options.counts);
    } else if (arg == "--frame-bytes" && (v = value())) {
      ok = ParseNumber(*v, options.unit.dataBytesPerFrame) && options.unit.dataBytesPerFrame >= 1 &&
           options.unit.dataBytesPerFrame <= 255;
    } else if (arg == "--fault" && (v = value())) {
      options.unit.fault = ParseUnitFault(*v);
      if (!options.unit.fault) {
        std::cerr << "tavo-sim: unknown fault \"" << *v << "\"; kinds: " << UnitFaultNames() << '\n';
        return std::nullopt;
      }
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "tavo-sim: bad argument \"" << arg << "\"\n" << kUsage;
      return std::nullopt;
    }
  }
  return options;
}

// Keeps an upload as DIR/cum.up or DIR/setup.up.
void StoreUpload(const fs::path& dir, int type, const std::vector<std::uint8_t>& log) {
  if (type != 4 && type != 5) return;
  const fs::path path = dir / (type == 4 ? "cum.up" : "setup.up");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(log.data()), static_cast<std::streamsize>(log.size()));
  if (!out) std::cerr << "tavo-sim: cannot write " << path << '\n';
}

int Serve(const Options& options, UnitLogStore store) {
  sim::PtyLine line;
  SimulatedUnit unit(std::move(store), options.unit);
  if (options.store) {
    std::error_code ignored;
    fs::create_directories(*options.store, ignored);
    unit.onUpload([dir = *options.store](int type, const std::vector<std::uint8_t>& log) {
      StoreUpload(dir, type, log);
    });
  }

  std::printf("PORT %s\n", line.device().c_str());
  std::fflush(stdout);

  // A frame from the ground arrives in one piece; one left unfinished this long is judged
  // as it stands.
  constexpr auto kQuietLine = std::chrono::milliseconds(100);
  auto lastByte = std::chrono::steady_clock::now();
  bool stdinOpen = true;
  while (!stopRequested && stdinOpen) {
    pollfd fds[2] = {{line.fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const int ready = poll(fds, 2, 20);
    if (ready < 0) continue;  // a signal: the loop condition decides
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[256];
      stdinOpen = ::read(STDIN_FILENO, buffer, sizeof buffer) > 0;
    }
    const auto now = std::chrono::steady_clock::now();
    if (fds[0].revents & POLLIN) {
      const auto bytes = line.read();
      if (!bytes.empty()) {
        lastByte = now;
        unit.receive(bytes);
      }
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      // No one has the port open: wait for the ground to open it.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (now - lastByte > kQuietLine) unit.lineIdle();
    const auto answer = unit.transmit();
    if (!answer.empty()) line.write(answer, options.lineTiming);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) return 2;

  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);

  if (options->logs && !fs::is_directory(*options->logs)) {
    std::cerr << "tavo-sim: no log directory " << *options->logs << '\n';
    return 3;
  }
  try {
    UnitLogStore store = options->logs ? LoadUnitLogs(*options->logs) : GenerateUnitLogs(options->seed, options->counts);
    return Serve(*options, std::move(store));
  } catch (const std::exception& e) {
    std::cerr << "tavo-sim: " << e.what() << '\n';
    return 3;
  }
}
