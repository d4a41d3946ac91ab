#pragma once
// The link benches' setting: tavo-sim (beside the bench program) on a pseudo-terminal, and a
// fresh program directory with aircraft BENCH chosen, whose logs the unit holds.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/integration/sim_process.h"
#include "../tests/support/temp_dir.h"
#include "core/link/serial_port.h"
#include "core/shell/aircraft_selection.h"
#include "core/shell/program_state.h"
#include "core/shell/startup.h"

namespace tavo::bench {

struct BenchLine {
  explicit BenchLine(std::vector<std::string> simOptions)
      : sim(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tavo-sim", WithAircraft(std::move(simOptions))) {
    PrepareProgramDirectory(program, home.path());
    SelectAircraft(program, "BENCH");
  }

  // Opens `port` on the unit's device; false, after saying so, when it does not open.
  bool open(SerialPort& port) const {
    if (port.open() == PortOpenResult::Opened) return true;
    std::fprintf(stderr, "cannot open %s\n", sim.device().c_str());
    return false;
  }

  static std::vector<std::string> WithAircraft(std::vector<std::string> simOptions) {
    simOptions.insert(simOptions.end(), {"--aircraft-number", "BENCH"});
    return simOptions;
  }

  test::SimProcess sim;
  test::TempDir home;
  ProgramState program;
};

}  // namespace tavo::bench
