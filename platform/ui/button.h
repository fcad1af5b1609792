/*
 * Keeps a push button's caption and click handler for the toolkit to read. A new caption notifies
 * the attached peer through changed(); a new handler does not, so a peer holding a copy would go
 * on using the old one.
 */
#pragma once

#include <string>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui {

// A push button: a caption and a click event.
class Button final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::button;

  explicit Button(std::string name) : Component(std::move(name), kKind) {}

  const std::string& caption() const noexcept { return caption_; }
  void setCaption(std::string caption) {
    caption_ = std::move(caption);
    changed();
  }

  const Handler& onClick() const noexcept { return onClick_; }
  void setOnClick(Handler handler) { onClick_ = std::move(handler); }

 private:
  std::string caption_;
  Handler onClick_;
};

}  // namespace kel::ui
