#pragma once

#include <string>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui {

// A check box with a caption. The change event comes when a person toggles it.
class Toggle final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::toggle;

  explicit Toggle(std::string name) : Component(std::move(name), kKind) {}

  const std::string& caption() const noexcept { return caption_; }
  void setCaption(std::string caption) {
    caption_ = std::move(caption);
    changed();
  }
  bool checked() const noexcept { return checked_; }
  void setChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    changed();
  }

  const Handler& onChange() const noexcept { return onChange_; }
  void setOnChange(Handler handler) { onChange_ = std::move(handler); }

  // Toolkit side: a person toggled it.
  void toggled(bool checked, EventDispatcher& events) {
    checked_ = checked;
    events.deliver(onChange_);
  }

 private:
  std::string caption_;
  bool checked_ = false;
  Handler onChange_;
};

}  // namespace kel::ui
