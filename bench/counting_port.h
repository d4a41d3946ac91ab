#pragma once
// A serial port that counts the bytes crossing it in both directions, for comparing a session's
// wall time with the time its bytes need on a 9600-baud 8N1 line.

#include "core/link/serial_port.h"

namespace tavo::bench {

class CountingPort : public SerialPort {
 public:
  explicit CountingPort(SerialPort& port) : port_(port) {}
  PortOpenResult open() override { return port_.open(); }
  void close() override { port_.close(); }
  bool isOpen() const override { return port_.isOpen(); }
  void write(std::span<const std::uint8_t> bytes) override {
    bytes_ += bytes.size();
    port_.write(bytes);
  }
  std::size_t bytesAvailable() override { return port_.bytesAvailable(); }
  std::vector<std::uint8_t> readAll() override {
    auto bytes = port_.readAll();
    bytes_ += bytes.size();
    return bytes;
  }
  bool takeLineError() override { return port_.takeLineError(); }
  std::string name() const override { return port_.name(); }

  std::size_t bytes() const { return bytes_; }
  // Seconds the bytes need on the line: ten bits each at 9600 baud.
  double lineSeconds() const { return static_cast<double>(bytes_) * 10.0 / 9600.0; }

 private:
  SerialPort& port_;
  std::size_t bytes_ = 0;
};

}  // namespace tavo::bench
