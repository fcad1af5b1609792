#pragma once

#include <string>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui {

// A push button that counts while it is held: the change event comes when it goes down (mouse
// button or Space) and again when it comes up; held() says which.
class HoldButton final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::holdButton;

  explicit HoldButton(std::string name) : Component(std::move(name), kKind) {}

  const std::string& caption() const noexcept { return caption_; }
  void setCaption(std::string caption) {
    caption_ = std::move(caption);
    changed();
  }
  bool held() const noexcept { return held_; }

  const Handler& onChange() const noexcept { return onChange_; }
  void setOnChange(Handler handler) { onChange_ = std::move(handler); }

  // Toolkit side: it went down or came up.
  void pressed(bool down, EventDispatcher& events) {
    if (held_ == down) return;
    held_ = down;
    events.deliver(onChange_);
  }

 private:
  std::string caption_;
  bool held_ = false;
  Handler onChange_;
};

}  // namespace kel::ui
