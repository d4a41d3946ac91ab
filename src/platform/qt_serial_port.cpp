#include "platform/qt_serial_port.h"

#include <unistd.h>

#include <cerrno>

namespace tavo {

namespace {

// Errors that a running line reports. Timeouts of a zero-length wait and settings that a
// pseudo-terminal refuses (DTR/RTS, parity) are not errors of the line.
bool IsLineError(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
      return true;
    default:
      return false;
  }
}

// Qt reports a device this user may not open and a device locked by another program alike;
// the device's own access rights tell them apart.
bool MayOpen(const std::string& device) {
  return eaccess(device.c_str(), R_OK | W_OK) == 0 || errno != EACCES;
}

}  // namespace

QtSerialPort::QtSerialPort(std::string device) : device_(std::move(device)) {
  port_.setPortName(QString::fromStdString(device_));
  QObject::connect(&port_, &QSerialPort::errorOccurred,
                   [this](QSerialPort::SerialPortError error) { onError(error); });
}

QtSerialPort::~QtSerialPort() = default;

PortOpenResult QtSerialPort::open() {
  if (port_.isOpen()) return PortOpenResult::Opened;
  // Settings before open: QSerialPort applies them as part of opening the device.
  port_.setBaudRate(QSerialPort::Baud9600);
  port_.setParity(QSerialPort::NoParity);
  port_.setDataBits(QSerialPort::Data8);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
  port_.setReadBufferSize(0);  // unlimited: a whole frame (260 bytes) always fits

  if (port_.open(QIODevice::ReadWrite)) {
    // A pseudo-terminal refuses some ioctls while opening; the port works all the same.
    port_.clearError();
    lineError_ = false;
    lastErrorText_.clear();
    return PortOpenResult::Opened;
  }
  lastErrorText_ = port_.errorString().toStdString();
  const auto error = port_.error();
  port_.clearError();
  lineError_ = false;
  switch (error) {
    case QSerialPort::PermissionError:  // held by another program (lock), or not ours to open
      return MayOpen(device_) ? PortOpenResult::InUse : PortOpenResult::NoPermission;
    case QSerialPort::OpenError:
      return PortOpenResult::InUse;
    case QSerialPort::DeviceNotFoundError:
      return PortOpenResult::NotFound;
    default:
      return PortOpenResult::OtherError;
  }
}

void QtSerialPort::close() {
  if (port_.isOpen()) port_.close();
}

bool QtSerialPort::isOpen() const { return port_.isOpen(); }

void QtSerialPort::write(std::span<const std::uint8_t> bytes) {
  if (!port_.isOpen() || bytes.empty()) return;
  if (port_.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<qint64>(bytes.size())) < 0) {
    lineError_ = true;
    return;
  }
  // Hand the bytes to the device now rather than at the next event-loop turn.
  while (port_.isOpen() && port_.bytesToWrite() > 0) {
    if (!port_.waitForBytesWritten(1000)) {
      lineError_ = true;
      return;
    }
  }
}

std::size_t QtSerialPort::bytesAvailable() {
  if (!port_.isOpen()) return 0;
  // Pull in whatever the device holds, whether or not an event loop runs.
  port_.waitForReadyRead(0);
  return static_cast<std::size_t>(port_.bytesAvailable());
}

std::vector<std::uint8_t> QtSerialPort::readAll() {
  if (!port_.isOpen()) return {};
  port_.waitForReadyRead(0);
  const QByteArray data = port_.readAll();
  return {reinterpret_cast<const std::uint8_t*>(data.constData()),
          reinterpret_cast<const std::uint8_t*>(data.constData()) + data.size()};
}

bool QtSerialPort::takeLineError() {
  const bool had = lineError_;
  lineError_ = false;
  return had;
}

std::string QtSerialPort::name() const { return device_; }

bool QtSerialPort::setDevice(const std::string& device) {
  close();
  device_ = device;
  port_.setPortName(QString::fromStdString(device_));
  return true;
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
  if (!IsLineError(error)) return;
  lineError_ = true;
  // A device that went away (adapter unplugged, far end closed) is closed here; the next
  // frame sent opens it again.
  if (error == QSerialPort::ResourceError && port_.isOpen()) port_.close();
}

}  // namespace tavo
