#pragma once

#include <string>
#include <string_view>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui {

// Something a person asks of a window without a control of its own: a keyboard shortcut
// ("Ctrl+E") while the window is active, an item of the context menu of the window's empty part,
// or both. A definition writes it as one caption, the menu's text and the shortcut apart by a tab
// ("Program editor...\tCtrl+E"); a command without menu text is a shortcut only ("\tCtrl+S").
class Command final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::command;

  explicit Command(std::string name) : Component(std::move(name), kKind) {}

  const std::string& menuText() const noexcept { return menuText_; }
  const std::string& shortcut() const noexcept { return shortcut_; }
  void setCaption(std::string_view caption) {
    const auto tab = caption.find('\t');
    menuText_ = std::string(caption.substr(0, tab));
    shortcut_ =
        tab == std::string_view::npos ? std::string() : std::string(caption.substr(tab + 1));
    changed();
  }

  const Handler& onClick() const noexcept { return onClick_; }
  void setOnClick(Handler handler) { onClick_ = std::move(handler); }
  void invoke(EventDispatcher& events) const {
    if (enabled()) events.deliver(onClick_);
  }

 private:
  std::string menuText_;
  std::string shortcut_;
  Handler onClick_;
};

}  // namespace kel::ui
