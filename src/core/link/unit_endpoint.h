#pragma once
// The unit's end of a serial line, for running the ground side against a simulated unit
// in the same process: bytes the ground writes go in, bytes the unit sends come out.

#include <cstdint>
#include <span>
#include <vector>

namespace tavo {

class UnitEndpoint {
 public:
  virtual ~UnitEndpoint() = default;
  // Bytes written by the ground, in order of arrival.
  virtual void receive(std::span<const std::uint8_t> fromGround) = 0;
  // Bytes the unit has sent since the last call (empty when it has nothing to say).
  virtual std::vector<std::uint8_t> transmit() = 0;
};

}  // namespace tavo
