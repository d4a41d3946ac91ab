// tavo-sim: a simulated TAVO on a pseudo-terminal. Prints "PORT /dev/pts/N" first, then
// answers the ground program on that port until stdin closes or it is terminated.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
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

#include <CLI/CLI.hpp>

#include "command_line/parse_command_line.h"
#include "core/unit/announced_ports.h"
#include "core/files/safe_file.h"
#include "core/unit/generated_unit_logs.h"
#include "core/unit/simulated_unit.h"
#include "pty_line.h"

namespace {

using namespace tavo;
namespace fs = std::filesystem;

// Written only by the SIGTERM/SIGINT handler and read by Serve's loop. Being volatile sig_atomic_t
// makes that write from a handler valid.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

// Filled by CLI11 through references that DeclareOptions binds, so this object must outlive the
// parse. No logs directory means generated logs are served.
struct Options {
  std::optional<fs::path> logs;
  std::optional<fs::path> store;
  std::uint32_t seed = 1;
  std::string aircraft;
  UnitLogCounts counts = kDefaultUnitLogCounts;
  bool lineTiming = false;
  bool eraseFiles = false;
  SimulatedUnitOptions unit;
};

// These values match the exit statuses listed in the help footer.
constexpr int kExitStopped = 0;
constexpr int kExitLogFiles = 3;

// Takes exactly counts.size() numbers, with a comma after each one but the last. For four counts,
// "1,3,3,5" passes. "1,3,3" fails at the third number, which has no comma although it is not the
// last. "1,3,3,5," fails because the last number is followed by a comma.
bool ParseCounts(std::string_view text, UnitLogCounts& counts) {
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const auto comma = text.find(',');
    if ((comma == std::string_view::npos) != (i + 1 == counts.size())) return false;
    const std::string_view number = text.substr(0, comma);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), counts[i]);
    // The number must fill its whole piece, so "3x" or an empty piece between two commas is
    // refused, as is any value outside 0..255.
    if (error != std::errc{} || end != number.data() + number.size() || counts[i] < 0 || counts[i] > 255) return false;
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
  }
  return true;
}

// Registers every option against fields of options. The --counts and --fault lambdas capture
// options by reference.
void DeclareOptions(CLI::App& app, Options& options) {
  app.add_option("--logs", options.logs,
                 "serve DIR/{data,xcd,fault,trend}.dn (count + records) and DIR/{cum,setup}.dn instead of "
                 "generated logs")
      ->type_name("DIR");
  app.add_option("--seed", options.seed, "the seed of the generated logs (default 1)")->type_name("N");
  // Excludes --logs, since loaded logs are served unchanged and the number would have no effect.
  app.add_option("--aircraft-number", options.aircraft,
                 "the aircraft number every generated log with such a field carries (default: one number "
                 "the seed gives); logs from --logs are served as they are")
      ->type_name("NUMBER")
      ->excludes("--logs")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // CLI11 takes an empty string as success and any other string as the error message.
            return text.empty() || text.size() > 8 ? std::string("an aircraft number of 1 to 8 characters") : std::string();
          },
          "NUMBER"));
  app.add_option_function<std::string>(
         "--counts",
         [&options](const std::string& text) {
           if (!ParseCounts(text, options.counts))
             throw CLI::ValidationError("--counts", "four numbers 0..255 separated by commas, not \"" + text + "\"");
         },
         "how many data, exceedance, fault and trend logs to generate (default 1,3,3,5)")
      ->type_name("DATA,XCD,FAULT,TREND");
  app.add_option("--store", options.store,
                 "keep received uploads as DIR/cum.up and DIR/setup.up; at start the whole logs kept there are "
                 "the unit's cumulative and setup logs")
      ->type_name("DIR");
  app.add_flag("--line-timing", options.lineTiming,
               "behave like a unit on a 9600-baud line: a request counts as arrived only after its bytes' line "
               "time, the answer follows after a short turnaround, and is sent at the line's pace");
  // Needs --logs, because Serve's erase hook dereferences options.logs.
  app.add_flag("--erase-files", options.eraseFiles,
               "an erase also empties the type's file in the --logs directory, so that the next run of the "
               "unit no longer holds the erased logs")
      ->needs("--logs");
  app.add_option("--frame-bytes", options.unit.dataBytesPerFrame, "data bytes per log frame (default 255)")
      ->type_name("N")
      ->check(CLI::Range(1, 255));
  app.add_option_function<std::string>(
         "--fault",
         [&options](const std::string& text) {
           // An unknown kind leaves fault empty, and the error lists the kinds UnitFaultNames
           // gives.
           options.unit.fault = ParseUnitFault(text);
           if (!options.unit.fault)
             throw CLI::ValidationError("--fault", "unknown fault \"" + text + "\"; kinds: " + UnitFaultNames());
         },
         "spoil the N-th frame the unit sends (1-based, over the whole run), once; KIND is one of " +
             UnitFaultNames())
      ->type_name("KIND[@N]");
}

// Keeps an upload as DIR/cum.up or DIR/setup.up.
void StoreUpload(const fs::path& dir, int type, const std::vector<std::uint8_t>& log) {
  // Only upload types 4 and 5 are kept; any other type is dropped silently. A failed write is only
  // reported, and serving goes on.
  if (type != 4 && type != 5) return;
  const fs::path path = dir / UnitUploadFileName(type);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(log.data()), static_cast<std::streamsize>(log.size()));
  if (!out) std::cerr << "tavo-sim: cannot write " << path << '\n';
}

// Owns the pseudo-terminal and the unit. Serve installs the erase and upload hooks, announces the
// port, then polls until stop or until stdin closes.
int Serve(const Options& options, UnitLogStore store) {
  sim::PtyLine line;
  SimulatedUnit unit(std::move(store), options.unit);
  if (options.eraseFiles) {
    unit.onErase([dir = *options.logs](int type) {
      const std::uint8_t noLogs[] = {0, 0};
      // On an erase, the type's file under --logs is replaced atomically by two zero bytes. A
      // failure is only reported.
      if (auto written = WriteFileAtomically(dir / UnitLogFileName(type), std::span<const std::uint8_t>(noLogs)); !written)
        std::cerr << "tavo-sim: " << written.message() << '\n';
    });
  }
  if (options.store) {
    // A failure to create the directory is ignored here; it shows up later as StoreUpload's write
    // error.
    std::error_code ignored;
    fs::create_directories(*options.store, ignored);
    unit.onUpload([dir = *options.store](int type, const std::vector<std::uint8_t>& log) {
      StoreUpload(dir, type, log);
    });
  }

  // The PORT line must be the first output. Flushing sends it at once, even when stdout is a
  // buffered pipe.
  std::printf("PORT %s\n", line.device().c_str());
  std::fflush(stdout);
  // The ground program's port list shows the device while the unit runs.
  const fs::path announcement = AnnouncePort(line.device());

  // With line timing, a request has arrived only when its last byte would have on a real line
  // (a pseudo-terminal delivers it at once), and the unit takes a moment before it answers.
  constexpr auto kTurnaround = std::chrono::milliseconds(2);
  auto requestArrived = std::chrono::steady_clock::now();

  // A frame from the ground arrives in one piece; one left unfinished this long is judged
  // as it stands.
  constexpr auto kQuietLine = std::chrono::milliseconds(100);
  auto lastByte = std::chrono::steady_clock::now();
  bool stdinOpen = true;
  while (!stopRequested && stdinOpen) {
    // Waits at most 20 ms, so the stop flag and the quiet-line check run even when nothing
    // arrives.
    pollfd fds[2] = {{line.fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const int ready = poll(fds, 2, 20);
    if (ready < 0) continue;  // a signal: the loop condition decides
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[256];
      // A read of zero bytes (EOF) or an error ends the loop; whatever stdin sends is discarded.
      stdinOpen = ::read(STDIN_FILENO, buffer, sizeof buffer) > 0;
    }
    const auto now = std::chrono::steady_clock::now();
    if (fds[0].revents & POLLIN) {
      const auto bytes = line.read();
      if (!bytes.empty()) {
        lastByte = now;
        // Bytes queue behind those still in transit. If 10 bytes come while requestArrived lies in
        // the past, it becomes now plus 10 byte times. If it lies in the future, the 10 byte times
        // are added to it instead.
        requestArrived = std::max(requestArrived, now) + sim::kByteTime * static_cast<long>(bytes.size());
        unit.receive(bytes);
      }
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      // No one has the port open: wait for the ground to open it.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Called on every pass once the line has been quiet over 100 ms, so the unit judges an
    // unfinished frame as it stands.
    if (now - lastByte > kQuietLine) unit.lineIdle();
    const auto answer = unit.transmit();
    if (!answer.empty()) {
      // Without line timing, the answer goes out at once.
      if (options.lineTiming) std::this_thread::sleep_until(requestArrived + kTurnaround);
      line.write(answer, options.lineTiming);
    }
  }
  std::error_code ignored;
  // An empty path means no announcement was made, so there is nothing to remove.
  if (!announcement.empty()) fs::remove(announcement, ignored);
  return kExitStopped;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"A simulated TAVO on a pseudo-terminal: prints \"PORT /dev/pts/N\" as its first line, then "
               "answers the ground program on that port until stdin closes or it is terminated.",
               "tavo-sim"};
  Options options;
  DeclareOptions(app, options);
  app.set_version_flag("--version", std::string("tavo-sim ") + TAVO_VERSION);
  app.footer("Exit status:\n"
             "  0  stopped: stdin closed or terminated\n"
             "  2  wrong usage\n"
             "  3  the log directory is missing or its files cannot be read");
  command_line::AddCompletionOption(app);
  // ParseCommandLine returns a status when the program must end: after help, version, completion
  // or a usage error.
  if (const auto status = command_line::ParseCommandLine(app, argc, argv)) return *status;

  // The handlers only set the flag, so the loop ends cleanly and removes the announcement. With
  // SIGPIPE ignored, a write to a closed stdout or line fails instead of killing the process.
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);

  // Checked before loading so that a missing directory gets its own message; it ends with the same
  // status 3 as unreadable files.
  if (options.logs && !fs::is_directory(*options.logs)) {
    std::cerr << "tavo-sim: no log directory " << *options.logs << '\n';
    return kExitLogFiles;
  }
  try {
    // The aircraft number and counts apply only to generated logs.
    UnitLogStore store = options.logs ? LoadUnitLogs(*options.logs) : GenerateUnitLogs(options.seed, options.counts, options.aircraft);
    // The uploads of earlier runs are the unit's cumulative and setup logs, as on the unit.
    if (options.store) AddKeptUploads(store, *options.store);
    return Serve(options, std::move(store));
  } catch (const std::exception& e) {
    std::cerr << "tavo-sim: " << e.what() << '\n';
    return kExitLogFiles;
  }
}
