#pragma once
// The serial line to the unit, as the link needs it. The GUI and command line use a
// QSerialPort behind it; tests use an in-process unit.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavo {

// NoPermission: the device exists but this user may not open it (not in its group).
enum class PortOpenResult { Opened, InUse, NotFound, NoPermission, OtherError };

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Opens the port with "9600,N,8,1" and raw (binary) input.
  virtual PortOpenResult open() = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  virtual void write(std::span<const std::uint8_t> bytes) = 0;
  virtual std::size_t bytesAvailable() = 0;
  virtual std::vector<std::uint8_t> readAll() = 0;

  // True when the line reported an error (framing, overrun, parity, buffer overflow...)
  // since the last call; reading it clears it.
  virtual bool takeLineError() = 0;

  // Device name for messages ("/dev/ttyS0").
  virtual std::string name() const = 0;

  // Moves the port to another device (closing it first); false where the port cannot move.
  virtual bool setDevice(const std::string& device) {
    (void)device;
    return false;
  }
};

}  // namespace tavo
