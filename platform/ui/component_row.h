#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/com/class_registry.h"
#include "platform/ui/component.h"
#include "platform/ui/control_host.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/text_metrics.h"
#include "platform/view/geometry.h"

namespace kel::ui {

// change: a slider moved, a toggle toggled, a hold button went down or came up.
enum class EventKind { none, click, tick, change };

struct TimerSettings {
  bool enabled = true;
  int intervalMs = 1000;
};

// Creates the control-host component of a row (the typed binding of a hosted control).
using HostFactory = std::unique_ptr<ControlHost> (*)(std::string name,
                                                     const com::ClassRegistry& registry);

// One row of a window definition with its handler already bound to the form: what the
// loader needs, free of the form's type.
struct ComponentRow {
  std::string_view name;
  ComponentKind kind = ComponentKind::label;
  view::Rect bounds{};
  std::string_view caption{};
  Font font;
  int tabOrder = -1;
  EventKind event = EventKind::none;
  Handler handler;
  TimerSettings timer{};
  HostFactory host = nullptr;
  std::string_view accessibleName{};
  std::string_view labelledBy{};
};

struct LoadContext {
  std::string_view formName;
  const com::ClassRegistry& registry;
  const TextMetrics& metrics;
};

}  // namespace kel::ui
