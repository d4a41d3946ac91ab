// Frames received by the simulated unit from the ground. The input goes to the unit in
// pieces of growing size (the line delivers frames in arbitrary pieces), then the line goes
// quiet. Every frame the unit sends back must pass the ground's own frame check.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/link/frame.h"
#include "core/link/frame_check.h"
#include "core/link/link_state.h"
#include "core/unit/generated_unit_logs.h"
#include "core/unit/simulated_unit.h"
#include "fuzz_sandbox.h"

namespace tavo::fuzz {
namespace {

// Splits what the unit sent into frames and checks each as the ground would.
void CheckUnitFrames(const std::vector<std::uint8_t>& sent) {
  std::size_t pos = 0;
  while (pos < sent.size()) {
    Require(sent.size() - pos >= 3, "unit sent a frame cut short");
    const std::size_t frameSize = FrameSizeFor(sent[pos + 2]);
    Require(sent.size() - pos >= frameSize, "unit sent a frame cut short");
    std::array<std::uint8_t, kReceiveBufferSize> buffer{};
    std::copy_n(sent.begin() + static_cast<std::ptrdiff_t>(pos), frameSize, buffer.begin());
    Require(ValidateFrame(buffer, frameSize).passed, "unit sent a frame the ground rejects");
    pos += frameSize;
  }
}

}  // namespace
}  // namespace tavo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  using namespace tavo::fuzz;
  static const UnitLogStore logs = GenerateUnitLogs(7, {1, 2, 2, 2});

  SimulatedUnit unit(logs);
  std::size_t piece = 1;
  for (std::size_t pos = 0; pos < size; pos += piece, piece = piece % 64 + 1) {
    unit.receive(std::span(data + pos, std::min(piece, size - pos)));
    CheckUnitFrames(unit.transmit());
  }
  unit.lineIdle();
  CheckUnitFrames(unit.transmit());
  return 0;
}
