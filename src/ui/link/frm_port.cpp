/*
 * Builds the serial port dialog from ListSerialPorts, a free device text box and a fixed/fast pace
 * choice. Choosing a list entry copies its device into the box, and the box is what apply() uses.
 * apply() sets the pace in the context and in the settings, moves the program's port to the device
 * when needed, and reports an open failure without keeping the dialog open.
 */
#include "ui/link/frm_port.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/serial_port_list.h"
#include "platform/settings.h"
#include "ui/named_widgets.h"
#include "ui/window_rules.h"

namespace tavo {

FrmPort::FrmPort(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName("FrmPort");
  setWindowTitle("Serial Port");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("SERIAL PORT TO THE TAVO", this);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(MakeHeading(heading));

  layout->addWidget(new QLabel("Ports found:", this));
  auto* ports = new QListWidget(this);
  ports->setObjectName("List1");
  // With no port in the context, the current name is empty, so nothing is preselected and the box
  // starts blank.
  const std::string current = context_.port ? context_.port->name() : std::string();
  for (const SerialPortEntry& entry : ListSerialPorts()) {
    const QString device = QString::fromStdString(entry.device);
    auto* item = new QListWidgetItem(
        entry.description.empty() ? device : QString("%1  -  %2").arg(device, QString::fromStdString(entry.description)),
        ports);
    // The bare device name is kept apart from the shown text, which may include a description.
    item->setData(Qt::UserRole, device);
    if (entry.device == current) ports->setCurrentItem(item);
  }
  // The placeholder has no UserRole data, so the handler below ignores it and leaves the device
  // box as it is.
  if (ports->count() == 0) ports->addItem(new QListWidgetItem("(no serial ports found)"));
  layout->addWidget(ports);

  auto* deviceRow = new QHBoxLayout;
  auto* deviceLabel = new QLabel("&Device:", this);
  device_ = new QLineEdit(QString::fromStdString(current), this);
  device_->setObjectName("Text1");
  deviceLabel->setBuddy(device_);
  deviceRow->addWidget(deviceLabel);
  deviceRow->addWidget(device_, 1);
  layout->addLayout(deviceRow);
  // Connected only after the list is filled and device_ exists, so preselecting an entry during
  // construction does not touch device_.
  connect(ports, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item && item->data(Qt::UserRole).isValid()) device_->setText(item->data(Qt::UserRole).toString());
  });

  auto* pace = new QGroupBox("Pace of the link", this);
  auto* paceLayout = new QVBoxLayout(pace);
  auto* fixed = new QRadioButton("&Fixed: one 542 ms wait per frame, as the TAVO was built for", pace);
  fixed->setObjectName("OptFixed");
  fast_ = new QRadioButton("F&ast: each frame is taken as soon as it is complete (back to fixed after a failed receive)",
                           pace);
  fast_->setObjectName("OptFast");
  paceLayout->addWidget(fixed);
  paceLayout->addWidget(fast_);
  (context_.linkPace == LinkPace::Fast ? fast_ : fixed)->setChecked(true);
  layout->addWidget(pace);

  auto* buttons = new QHBoxLayout;
  auto* ok = NamedButton("Command1", "&Ok", this);
  auto* cancel = NamedButton("Command2", "&Cancel", this);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  MakeChooserKeys(this, ok);
  connect(ok, &QPushButton::clicked, this, &FrmPort::apply);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmPort::apply() {
  // Surrounding spaces are dropped; an empty box keeps both the stored device and the port as they
  // are.
  const std::string device = device_->text().trimmed().toStdString();
  context_.linkPace = fast_->isChecked() ? LinkPace::Fast : LinkPace::Fixed;
  // The settings may be absent; the pace is then changed only for this run of the program.
  if (context_.settings) {
    context_.settings->setSerialPace(context_.linkPace);
    if (!device.empty()) context_.settings->setSerialDevice(device);
  }
  // The port is reopened only when the device changed or the port is closed, so OK on an open,
  // unchanged port does not disturb it.
  if (!device.empty() && context_.port && (device != context_.port->name() || !context_.port->isOpen())) {
    context_.port->setDevice(device);
    const PortOpenResult result = context_.port->open();
    // A failed open shows the reason, but the dialog is still accepted; RunOnLink tries the port
    // again before the next session.
    if (result != PortOpenResult::Opened)
      context_.dialogs->message(PortOpenMessage(*context_.port, result), DialogButtons::Ok,
                                DialogIcon::Exclamation);
  }
  accept();
}

}  // namespace tavo
