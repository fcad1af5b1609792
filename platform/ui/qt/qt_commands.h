#pragma once

#include <QPoint>
#include <QWidget>
#include <vector>

#include "platform/ui/command.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui::qt {

// the items with menu text make the context menu of the window's empty part.
class QtCommands {
 public:
  QtCommands(QWidget& window, EventDispatcher& events) : window_(&window), events_(&events) {}
  void add(Command& command);
  // Shows the context menu at `globalAt` when `local` is on none of the window's controls (only on
  // its empty part, a frame or a label); returns whether it did.
  bool contextMenu(QPoint local, QPoint globalAt);

 private:
  QWidget* window_;
  EventDispatcher* events_;
  std::vector<Command*> menu_;
};

}  // namespace kel::ui::qt
