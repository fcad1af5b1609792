#pragma once

#include <memory>
#include <string_view>

#include "platform/com/class_registry.h"
#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/form_definition.h"
#include "platform/ui/text_metrics.h"

namespace kel::ui {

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
};

struct LoadContext {
  std::string_view formName;
  const com::ClassRegistry& registry;
  const TextMetrics& metrics;
};

// Makes the component a row describes. A row that does not resolve (an event the kind does not
// have, an event without handler or the reverse, a control host without factory) throws
// kel::Error naming the form and the component; errors of the control's creation pass
// through as they come.
std::unique_ptr<Component> loadComponent(const ComponentRow& row, const LoadContext& context);

// The font a row asks for: its own, or the form's when it names none.
Font resolveFont(const FontSetting& own, const Font& formFont);

}  // namespace kel::ui
