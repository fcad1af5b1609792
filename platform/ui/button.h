#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui {

// A push button: a caption and a click event. A button with a menu shows the menu when pressed
// instead (the recent files beside "Open a file..."), and the item a person picks is its event.
class Button final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::button;
  using MenuHandler = std::function<void(std::size_t item)>;

  explicit Button(std::string name) : Component(std::move(name), kKind) {}

  const std::string& caption() const noexcept { return caption_; }
  void setCaption(std::string caption) {
    caption_ = std::move(caption);
    changed();
  }

  const Handler& onClick() const noexcept { return onClick_; }
  void setOnClick(Handler handler) { onClick_ = std::move(handler); }

  // The menu's items, each written as a command's caption is ("Open a file...\tCtrl+O"); none:
  // a plain button. `chosen` gets the index of the item picked.
  const std::vector<std::string>& menu() const noexcept { return menu_; }
  void setMenu(std::vector<std::string> items, MenuHandler chosen) {
    onChoose_ = std::move(chosen);
    if (items == menu_) return;
    menu_ = std::move(items);
    changed();
  }

  // Toolkit side: a person picked item `index` of the menu.
  void chose(std::size_t index, EventDispatcher& events) const {
    if (index >= menu_.size() || !onChoose_) return;
    events.deliver([handler = onChoose_, index] { handler(index); });
  }

 private:
  std::string caption_;
  Handler onClick_;
  std::vector<std::string> menu_;
  MenuHandler onChoose_;
};

}  // namespace kel::ui
