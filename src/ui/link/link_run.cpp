#include "ui/link/link_run.h"

#include "platform/event_waiter.h"
#include "platform/serial_port_list.h"

namespace tavo {

bool RunOnLink(AppContext& context, Dialogs& dialogs, const std::function<void(LinkSession&)>& use) {
  if (context.port == nullptr) {
    dialogs.message(kNoSerialLineMessage, DialogButtons::Ok, DialogIcon::Exclamation);
    return false;
  }
  // A port that did not open (at start-up, or after a port change) is tried once more here, so
  // that the user learns why it fails before anything is sent.
  if (!context.port->isOpen()) {
    const PortOpenResult result = context.port->open();
    if (result != PortOpenResult::Opened) {
      dialogs.message(PortOpenMessage(*context.port, result), DialogButtons::Ok,
                      DialogIcon::Exclamation);
      return false;
    }
  }
  EventWaiter waiter;
  LinkSession session(context.link, *context.port, waiter, dialogs, context.state);
  session.setPace(context.linkPace);
  use(session);
  return true;
}

}  // namespace tavo
