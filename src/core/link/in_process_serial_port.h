#pragma once
// A serial line to a unit endpoint in the same process: bytes the ground writes go to the
// endpoint at once, and what the endpoint transmits becomes readable. With a virtual clock
// this runs whole sessions without a device. The line can be told to fail opening or to
// report a line error, as a real port may.

#include <deque>

#include "core/link/serial_port.h"
#include "core/link/unit_endpoint.h"

namespace tavo {

class InProcessSerialPort : public SerialPort {
 public:
  explicit InProcessSerialPort(UnitEndpoint& unit) : unit_(unit) {}

  PortOpenResult open() override;
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  void write(std::span<const std::uint8_t> bytes) override;
  std::size_t bytesAvailable() override;
  std::vector<std::uint8_t> readAll() override;
  bool takeLineError() override;
  std::string name() const override { return "in-process"; }

  // The result of later open() calls (Opened by default).
  void setOpenResult(PortOpenResult result) { openResult_ = result; }
  // The next takeLineError() reports an error.
  void raiseLineError() { lineError_ = true; }

 private:
  void collect();

  UnitEndpoint& unit_;
  bool open_ = false;
  bool lineError_ = false;
  PortOpenResult openResult_ = PortOpenResult::Opened;
  std::deque<std::uint8_t> pending_;
};

}  // namespace tavo
