#pragma once

#include <functional>
#include <string>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/view/painter.h"

namespace kel::ui {

// The keys a canvas reacts to; the others go to the window (Tab moves on).
enum class CanvasKey { left, right, up, down, home, end, pageUp, pageDown };

// A painted area: the program paints it through the neutral painter at its size, may take keys
// while it has the focus, and says in words what it shows.
class Canvas final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::canvas;

  using Paint = std::function<void(view::Painter&, view::Size)>;
  using Key = std::function<void(CanvasKey)>;

  explicit Canvas(std::string name) : Component(std::move(name), kKind) {}

  void setPaint(Paint paint) { paint_ = std::move(paint); }
  void setOnKey(Key key) { onKey_ = std::move(key); }
  // Asks the toolkit to paint it again (and to read its text again) soon.
  void refresh() { changed(); }
  const std::string& accessibleText() const noexcept { return text_; }
  void setAccessibleText(std::string text) { text_ = std::move(text); }

  // Toolkit side.
  void paint(view::Painter& painter) const {
    if (paint_) paint_(painter, view::Size{bounds().width, bounds().height});
  }
  bool takesKeys() const noexcept { return static_cast<bool>(onKey_); }
  void key(CanvasKey key, EventDispatcher& events) const {
    if (onKey_) events.deliver([this, key] { onKey_(key); });
  }

 private:
  Paint paint_;
  Key onKey_;
  std::string text_;
};

}  // namespace kel::ui
