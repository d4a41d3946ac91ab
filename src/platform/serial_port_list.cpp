/*
 * Lists serial ports from QSerialPortInfo, followed by the devices that AnnouncedPorts returns,
 * and gathers the facts about a failed open into a PortProblem that PortProblemMessage turns into
 * text. DescribePortProblem adds the port list only for NotFound, the owning group only for
 * NoPermission, and the port's own error text only when the port is a QtSerialPort.
 */
#include "platform/serial_port_list.h"

#include <grp.h>
#include <sys/stat.h>

#include <QSerialPortInfo>

#include "core/unit/announced_ports.h"
#include "platform/qt_serial_port.h"

namespace tavo {

namespace {

// Joins the known parts with ", " and skips the empty ones. The USB ids print as four zero-padded
// hex digits, so vendor 0x67b gives "067b". With nothing known, the result is empty.
std::string Describe(const QSerialPortInfo& info) {
  QStringList parts;
  if (!info.description().isEmpty()) parts << info.description();
  if (!info.manufacturer().isEmpty()) parts << info.manufacturer();
  if (info.hasVendorIdentifier() && info.hasProductIdentifier())
    parts << QString("USB %1:%2")
                 .arg(info.vendorIdentifier(), 4, 16, QChar('0'))
                 .arg(info.productIdentifier(), 4, 16, QChar('0'));
  return parts.join(", ").toStdString();
}

}  // namespace

std::vector<SerialPortEntry> ListSerialPorts() {
  std::vector<SerialPortEntry> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    ports.push_back({info.systemLocation().toStdString(), Describe(info)});
  for (const std::string& device : AnnouncedPorts()) ports.push_back({device, "simulated unit (tavo-sim)"});
  return ports;
}

// A failed stat gives an empty string. A group id with no group entry gives the number as text.
std::string DeviceGroup(const std::string& device) {
  struct stat info {};
  if (stat(device.c_str(), &info) != 0) return {};
  const group* owner = getgrgid(info.st_gid);
  return owner ? owner->gr_name : std::to_string(info.st_gid);
}

PortProblem DescribePortProblem(SerialPort& port, PortOpenResult result) {
  PortProblem problem{result, port.name(), {}, {}, {}};
  if (result == PortOpenResult::NotFound)
    for (const auto& entry : ListSerialPorts()) problem.portsFound.push_back(entry.device);
  if (result == PortOpenResult::NoPermission) problem.group = DeviceGroup(problem.device);
  // Only a QtSerialPort keeps the text of its last open failure, so for other ports detail stays
  // empty.
  if (auto* qtPort = dynamic_cast<QtSerialPort*>(&port)) problem.detail = qtPort->lastErrorText();
  return problem;
}

std::string PortOpenMessage(SerialPort& port, PortOpenResult result) {
  return PortProblemMessage(DescribePortProblem(port, result));
}

}  // namespace tavo
