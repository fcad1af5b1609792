#pragma once

#include <QWidget>
#include <memory>
#include <span>
#include <vector>

#include "platform/ui/event_dispatcher.h"
#include "platform/ui/peer_classes.h"
#include "platform/ui/qt/qt_components.h"
#include "platform/ui/qt/qt_commands.h"

namespace kel::ui::qt {

// What a form's window hands every native part it makes: itself as the widgets' parent (which
// owns them), its dispatcher, and where it keeps the parts that are no widgets (its timers, its
// commands).
struct QtPeerContext {
  QWidget* window;
  EventDispatcher& events;
  std::vector<std::unique_ptr<QtTimer>>& timers;
  QtCommands* commands = nullptr;  // the window's shortcuts and context menu
};

// How the Qt layer makes the native part of each kind of component, one registration per kind.
std::span<const PeerClass<QtPeerContext>> qtPeerClasses();

}  // namespace kel::ui::qt
