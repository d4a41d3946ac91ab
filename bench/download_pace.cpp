// Virtual time of a full download of a fully loaded unit at the link's fixed pace, next to
// the physical limit of the same bytes on a 9600-baud 8N1 line, and the CPU time it took.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

#include "core/link/download_session.h"
#include "core/link/in_process_serial_port.h"
#include "core/link/virtual_clock.h"
#include "core/unit/generated_unit_logs.h"
#include "core/unit/simulated_unit.h"

namespace {

namespace fs = std::filesystem;

// Counts the bytes that cross the line in both directions.
class CountingLine : public tavo::UnitEndpoint {
 public:
  explicit CountingLine(tavo::UnitEndpoint& unit) : unit_(unit) {}
  void receive(std::span<const std::uint8_t> fromGround) override {
    bytes += fromGround.size();
    unit_.receive(fromGround);
  }
  std::vector<std::uint8_t> transmit() override {
    auto out = unit_.transmit();
    bytes += out.size();
    return out;
  }
  std::size_t bytes = 0;

 private:
  tavo::UnitEndpoint& unit_;
};

class QuietDialogs : public tavo::Dialogs {
 public:
  tavo::DialogAnswer message(std::string_view text, tavo::DialogButtons, tavo::DialogIcon,
                             std::string_view) override {
    last = std::string(text);
    return tavo::DialogAnswer::Ok;
  }
  void setBusy(bool) override {}
  std::string last;
};

}  // namespace

int main() {
  const fs::path home = fs::temp_directory_path() /
                        ("tavo-bench-" + std::to_string(std::random_device{}()));
  tavo::ProgramState program;
  program.setProgramDirectory(home);
  program.AircraftDir = home / "AIR_CATA" / "N900";
  for (const char* sub : {"Husk/Data", "HUSK/XCD", "HUSK/FAULT", "HUSK/TREND", "HUSK/CUM", "HUSK/SETUP"})
    fs::create_directories(program.AircraftDir / sub);

  // Every flight log type at capacity, so the wrap flags are set.
  tavo::SimulatedUnit unit(tavo::GenerateUnitLogs(1, {5, 100, 100, 100}));
  CountingLine line(unit);
  tavo::InProcessSerialPort port(line);
  tavo::VirtualClock clock;
  QuietDialogs dialogs;
  tavo::LinkState state;
  tavo::LinkSession session(state, port, clock, dialogs, program);
  port.open();

  const std::clock_t cpuStart = std::clock();
  const auto wallStart = std::chrono::steady_clock::now();
  const auto outcome = tavo::DownloadLogs(session, tavo::kAllLogs);
  const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  const double virtualSeconds = clock.nowMilliseconds() / 1000.0;
  const double lineSeconds = line.bytes * 10.0 / 9600.0;
  std::printf("result                      %d (%s)\n", outcome.result, dialogs.last.c_str());
  std::printf("bytes on the line           %zu (both directions)\n", line.bytes);
  std::printf("virtual time at fixed pace  %.1f s (%.1f min)\n", virtualSeconds, virtualSeconds / 60);
  std::printf("9600-baud 8N1 limit         %.1f s (%.1f min)\n", lineSeconds, lineSeconds / 60);
  std::printf("pace / line limit           %.2f\n", virtualSeconds / lineSeconds);
  std::printf("CPU time                    %.3f s (wall %.3f s)\n", cpuSeconds, wallSeconds);

  std::error_code ec;
  fs::remove_all(home, ec);
  return outcome.result == 0 ? 0 : 1;
}
