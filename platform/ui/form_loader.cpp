#include "platform/ui/form_loader.h"

#include <chrono>
#include <string>

#include "platform/error/error.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/command.h"
#include "platform/ui/group_box.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_editor.h"
#include "platform/ui/text_list.h"
#include "platform/ui/timer.h"
#include "platform/ui/toggle.h"

namespace kel::ui {

namespace {

const char* kindName(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::label:
      return "label";
    case ComponentKind::groupBox:
      return "group box";
    case ComponentKind::button:
      return "push button";
    case ComponentKind::controlHost:
      return "control host";
    case ComponentKind::timer:
      return "timer";
    case ComponentKind::slider:
      return "slider";
    case ComponentKind::toggle:
      return "toggle";
    case ComponentKind::holdButton:
      return "hold button";
    case ComponentKind::canvas:
      return "canvas";
    case ComponentKind::textList:
      return "text list";
    case ComponentKind::textEditor:
      return "text editor";
    case ComponentKind::command:
      return "command";
  }
  return "component";
}

const char* eventName(EventKind event) {
  switch (event) {
    case EventKind::click:
      return "click";
    case EventKind::tick:
      return "tick";
    case EventKind::change:
      return "change";
    case EventKind::none:
      break;
  }
  return "no";
}

[[noreturn]] void reject(const ComponentRow& row, const LoadContext& context,
                         const std::string& why) {
  throw kel::Error("The window definition of " + std::string(context.formName) +
                   " does not resolve: " + std::string(row.name) + " " + why + ".");
}

void checkBinding(const ComponentRow& row, const LoadContext& context) {
  if (row.name.empty()) reject(row, context, "(a component without a name)");
  const EventKind own = eventOf(row.kind);
  if (row.event != EventKind::none && row.event != own) {
    reject(row, context,
           std::string("is a ") + kindName(row.kind) + ", which has no " + eventName(row.event) +
               " event");
  }
  if (row.event != EventKind::none && !row.handler)
    reject(row, context,
           std::string("has its ") + eventName(row.event) + " event bound to no handler");
  if (row.event == EventKind::none && row.handler)
    reject(row, context, "has a handler but no event to bind it to");
}

std::unique_ptr<Component> make(const ComponentRow& row, const LoadContext& context) {
  std::string name(row.name);
  switch (row.kind) {
    case ComponentKind::label: {
      auto label = std::make_unique<Label>(std::move(name), context.metrics);
      label->setFont(row.font);
      label->setBounds(row.bounds);
      label->setText(std::string(row.caption));
      return label;
    }
    case ComponentKind::groupBox: {
      auto box = std::make_unique<GroupBox>(std::move(name));
      box->setCaption(std::string(row.caption));
      return box;
    }
    case ComponentKind::button: {
      auto button = std::make_unique<Button>(std::move(name));
      button->setCaption(std::string(row.caption));
      button->setOnClick(row.handler);
      return button;
    }
    case ComponentKind::controlHost: {
      if (!row.host) reject(row, context, "is a control host without a control to create");
      return row.host(std::move(name), context.registry);
    }
    case ComponentKind::timer: {
      auto timer = std::make_unique<Timer>(std::move(name));
      timer->setEnabled(row.timer.enabled);
      timer->setInterval(std::chrono::milliseconds(row.timer.intervalMs));
      timer->setOnTimer(row.handler);
      return timer;
    }
    case ComponentKind::slider: {
      auto slider = std::make_unique<Slider>(std::move(name));
      slider->setOnChange(row.handler);
      return slider;
    }
    case ComponentKind::toggle: {
      auto toggle = std::make_unique<Toggle>(std::move(name));
      toggle->setCaption(std::string(row.caption));
      toggle->setOnChange(row.handler);
      return toggle;
    }
    case ComponentKind::holdButton: {
      auto button = std::make_unique<HoldButton>(std::move(name));
      button->setCaption(std::string(row.caption));
      button->setOnChange(row.handler);
      return button;
    }
    case ComponentKind::canvas:
      return std::make_unique<Canvas>(std::move(name));
    case ComponentKind::textList: {
      auto list = std::make_unique<TextList>(std::move(name));
      list->setAccessibleName(std::string(row.caption));
      list->setOnActivate(row.handler);
      return list;
    }
    case ComponentKind::textEditor: {
      auto editor = std::make_unique<TextEditor>(std::move(name));
      editor->setAccessibleName(std::string(row.caption));
      editor->setOnChange(row.handler);
      return editor;
    }
    case ComponentKind::command: {
      auto command = std::make_unique<Command>(std::move(name));
      command->setCaption(row.caption);
      command->setOnClick(row.handler);
      return command;
    }
  }
  reject(row, context, "has an unknown kind");
}

}  // namespace

Font resolveFont(const FontSetting& own, const Font& formFont) {
  if (own.family.empty()) return formFont;
  return Font{std::string(own.family), own.pixelHeight};
}

std::unique_ptr<Component> loadComponent(const ComponentRow& row, const LoadContext& context) {
  checkBinding(row, context);
  std::unique_ptr<Component> component = make(row, context);
  if (!component) reject(row, context, "could not be created");
  if (row.kind != ComponentKind::label) {
    component->setFont(row.font);
    component->setBounds(row.bounds);
  }
  component->setTabOrder(row.tabOrder);
  return component;
}

}  // namespace kel::ui
