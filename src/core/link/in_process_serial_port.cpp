/*
 * Connects a SerialPort to a UnitEndpoint in the same process: writes go straight to the endpoint,
 * and each size query or read first pulls whatever the endpoint has transmitted into a pending
 * queue.
 */
#include "core/link/in_process_serial_port.h"

namespace tavo {

PortOpenResult InProcessSerialPort::open() {
  open_ = openResult_ == PortOpenResult::Opened;
  return openResult_;
}

void InProcessSerialPort::write(std::span<const std::uint8_t> bytes) {
  // Bytes written while the port is closed are dropped.
  if (open_) unit_.receive(bytes);
}

void InProcessSerialPort::collect() {
  const auto sent = unit_.transmit();
  pending_.insert(pending_.end(), sent.begin(), sent.end());
}

std::size_t InProcessSerialPort::bytesAvailable() {
  if (open_) collect();
  return pending_.size();
}

std::vector<std::uint8_t> InProcessSerialPort::readAll() {
  if (open_) collect();
  // Bytes already pending stay readable after close; only the pull from the endpoint stops.
  std::vector<std::uint8_t> bytes(pending_.begin(), pending_.end());
  pending_.clear();
  return bytes;
}

bool InProcessSerialPort::takeLineError() {
  const bool error = lineError_;
  lineError_ = false;
  return error;
}

}  // namespace tavo
