#pragma once
// The serial line to the unit over QSerialPort: 9600 baud, no parity, 8 data bits, 1 stop
// bit, no flow control, raw bytes. Works on real serial devices and on pseudo-terminals.

#include <QSerialPort>
#include <string>

#include "core/link/serial_port.h"

namespace tavo {

class QtSerialPort : public SerialPort {
 public:
  explicit QtSerialPort(std::string device);
  ~QtSerialPort() override;

  PortOpenResult open() override;
  void close() override;
  bool isOpen() const override;

  void write(std::span<const std::uint8_t> bytes) override;
  std::size_t bytesAvailable() override;
  std::vector<std::uint8_t> readAll() override;

  bool takeLineError() override;
  std::string name() const override;
  bool setDevice(const std::string& device) override;

  // The port's own text for the last open failure ("Permission error while locking ...").
  std::string lastErrorText() const { return lastErrorText_; }

 private:
  void onError(QSerialPort::SerialPortError error);

  std::string device_;
  QSerialPort port_;
  bool lineError_ = false;
  std::string lastErrorText_;
};

}  // namespace tavo
