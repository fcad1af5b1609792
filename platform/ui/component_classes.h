#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/command.h"
#include "platform/ui/component_row.h"
#include "platform/ui/control_host.h"
#include "platform/ui/group_box.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_editor.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_list.h"
#include "platform/ui/timer.h"
#include "platform/ui/toggle.h"

namespace kel::ui {

// A kind of component as the window layer knows it: its name in the loader's messages, the one
// event it has (if any), and how the loader makes one from its row. The loader then gives it the
// row's font and bounds, unless it places itself (a label sizes itself to its text in its font),
// and the row's tab order. Frames and labels never take the focus; timers have no window at all.
struct ComponentClass {
  using Made = std::unique_ptr<Component>;

  ComponentKind kind;
  std::string_view name;
  EventKind event = EventKind::none;
  Made (*make)(const ComponentRow& row, const LoadContext& context) = nullptr;
  bool placesItself = false;
  bool takesFocus = true;
};

// Every kind of component, one registration each. A new kind is its class (with its kKind), its
// ComponentKind, a row here, and a row in each toolkit's peer classes.
inline constexpr std::array kComponentClasses{
    ComponentClass{
        .kind = ComponentKind::label,
        .name = "label",
        .make = [](const ComponentRow& row, const LoadContext& context) -> ComponentClass::Made {
          auto label = std::make_unique<Label>(std::string(row.name), context.metrics);
          // The font first: the label sizes itself to its text in it.
          label->setFont(row.font);
          label->setBounds(row.bounds);
          label->setText(std::string(row.caption));
          return label;
        },
        .placesItself = true,
        .takesFocus = false},
    ComponentClass{.kind = ComponentKind::groupBox,
                   .name = "group box",
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     auto box = std::make_unique<GroupBox>(std::string(row.name));
                     box->setCaption(std::string(row.caption));
                     return box;
                   },
                   .takesFocus = false},
    ComponentClass{.kind = ComponentKind::button,
                   .name = "push button",
                   .event = EventKind::click,
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     auto button = std::make_unique<Button>(std::string(row.name));
                     button->setCaption(std::string(row.caption));
                     button->setOnClick(row.handler);
                     return button;
                   }},
    ComponentClass{
        .kind = ComponentKind::controlHost,
        .name = "control host",
        .make = [](const ComponentRow& row, const LoadContext& context) -> ComponentClass::Made {
          return row.host(std::string(row.name), context.registry);
        }},
    ComponentClass{.kind = ComponentKind::timer,
                   .name = "timer",
                   .event = EventKind::tick,
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     auto timer = std::make_unique<Timer>(std::string(row.name));
                     timer->setEnabled(row.timer.enabled);
                     timer->setInterval(std::chrono::milliseconds(row.timer.intervalMs));
                     timer->setOnTimer(row.handler);
                     return timer;
                   },
                   .takesFocus = false},
    ComponentClass{.kind = ComponentKind::slider,
                   .name = "slider",
                   .event = EventKind::change,
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     auto slider = std::make_unique<Slider>(std::string(row.name));
                     slider->setOnChange(row.handler);
                     return slider;
                   }},
    ComponentClass{.kind = ComponentKind::toggle,
                   .name = "toggle",
                   .event = EventKind::change,
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     auto toggle = std::make_unique<Toggle>(std::string(row.name));
                     toggle->setCaption(std::string(row.caption));
                     toggle->setOnChange(row.handler);
                     return toggle;
                   }},
    ComponentClass{.kind = ComponentKind::holdButton,
                   .name = "hold button",
                   .event = EventKind::change,
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     auto button = std::make_unique<HoldButton>(std::string(row.name));
                     button->setCaption(std::string(row.caption));
                     button->setOnChange(row.handler);
                     return button;
                   }},
    ComponentClass{.kind = ComponentKind::canvas,
                   .name = "canvas",
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     return std::make_unique<Canvas>(std::string(row.name));
                   }},
    ComponentClass{.kind = ComponentKind::textList,
                   .name = "text list",
                   .event = EventKind::click,
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     auto list = std::make_unique<TextList>(std::string(row.name));
                     list->setAccessibleName(std::string(row.caption));
                     list->setOnActivate(row.handler);
                     return list;
                   }},
    ComponentClass{.kind = ComponentKind::textEditor,
                   .name = "text editor",
                   .event = EventKind::change,
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     auto editor = std::make_unique<TextEditor>(std::string(row.name));
                     editor->setAccessibleName(std::string(row.caption));
                     editor->setOnChange(row.handler);
                     return editor;
                   }},
    ComponentClass{.kind = ComponentKind::textField,
                   .name = "text field",
                   .event = EventKind::change,
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     auto field = std::make_unique<TextField>(std::string(row.name));
                     field->setAccessibleName(std::string(row.caption));
                     field->setOnChange(row.handler);
                     return field;
                   }},
    // No window of its own: a shortcut and a context-menu item of its form's window.
    ComponentClass{.kind = ComponentKind::command,
                   .name = "command",
                   .event = EventKind::click,
                   .make = [](const ComponentRow& row, const LoadContext&) -> ComponentClass::Made {
                     auto command = std::make_unique<Command>(std::string(row.name));
                     command->setCaption(row.caption);
                     command->setOnClick(row.handler);
                     return command;
                   },
                   .takesFocus = false},
};

// The registration of `kind`; null for a kind nobody registered.
inline const ComponentClass* componentClass(ComponentKind kind) {
  for (const ComponentClass& known : kComponentClasses)
    if (known.kind == kind) return &known;
  return nullptr;
}

// The event a kind of component has, if any. By index, with no pointer to test: GCC's null
// sanitizer makes such a test no constant expression, and the definition checks must stay one.
constexpr EventKind eventOf(ComponentKind kind) {
  for (std::size_t i = 0; i < kComponentClasses.size(); ++i)
    if (kComponentClasses[i].kind == kind) return kComponentClasses[i].event;
  return EventKind::none;
}

}  // namespace kel::ui
