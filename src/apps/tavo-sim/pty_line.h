#pragma once
// The unit's end of a pseudo-terminal: the ground program opens the slave device
// (/dev/pts/N) as its serial port. The master is raw from the start so nothing is echoed
// or translated, and it keeps working while the ground closes and reopens the port.

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavo::sim {

// One byte (start, 8 data, stop bits) at 9600 baud.
inline constexpr std::chrono::nanoseconds kByteTime{10 * 1'000'000'000LL / 9600};

class PtyLine {
 public:
  // Opens the master; throws std::runtime_error when the system refuses.
  PtyLine();
  ~PtyLine();
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;

  const std::string& device() const { return device_; }
  int fd() const { return fd_; }

  // Whatever the ground has sent (empty when nothing, or while no one has the port open).
  std::vector<std::uint8_t> read();
  // Sends bytes; with `paced`, one byte every 1.04 ms like a 9600-baud 8N1 line.
  // Bytes that cannot go out because the port is closed are dropped, as on a real line.
  void write(std::span<const std::uint8_t> bytes, bool paced);

 private:
  int fd_ = -1;
  std::string device_;
};

}  // namespace tavo::sim
