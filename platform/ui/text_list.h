#pragma once

#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui {

// A read-only list of lines, one item each, that a person can move through with the keys. Its
// click event comes when a person clicks an item or presses Enter on it; activated() says which.
class TextList final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::textList;

  explicit TextList(std::string name) : Component(std::move(name), kKind) {}

  // What screen readers call it: the row's caption, or else the component's name.
  const std::string& accessibleName() const noexcept {
    return Component::accessibleName().empty() ? name() : Component::accessibleName();
  }

  const std::vector<std::string>& lines() const noexcept { return lines_; }
  void setLines(std::vector<std::string> lines) {
    if (lines == lines_) return;
    lines_ = std::move(lines);
    changed();
  }

  const Handler& onActivate() const noexcept { return onActivate_; }
  void setOnActivate(Handler handler) { onActivate_ = std::move(handler); }
  // The item a person last clicked or pressed Enter on; -1 before any.
  int activated() const noexcept { return activated_; }

  // Toolkit side: a person clicked item `index` or pressed Enter on it.
  void activate(int index, EventDispatcher& events) {
    if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return;
    activated_ = index;
    events.deliver(onActivate_);
  }

 private:
  std::vector<std::string> lines_;
  int activated_ = -1;
  Handler onActivate_;
};

}  // namespace kel::ui
