#pragma once

#include <functional>
#include <string>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/view/painter.h"

namespace kel::ui {

// The keys a canvas reacts to; the others go to the window (Tab moves on).
enum class CanvasKey { left, right, up, down, home, end, pageUp, pageDown, plus, minus, zero };

// What the left mouse button does on a canvas: pressed, moved while held, let go.
enum class CanvasMouse { press, drag, release };

// A painted area: the program paints it through the neutral painter at its size, may take keys
// while it has the focus, the mouse wheel and the left button, and says in words what it shows.
class Canvas final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::canvas;

  using Paint = std::function<void(view::Painter&, view::Size)>;
  using Key = std::function<void(CanvasKey)>;
  // Notches turned away from the person (positive) or towards them, and whether Ctrl was held.
  using Wheel = std::function<void(int notches, bool control)>;
  using Mouse = std::function<void(CanvasMouse, view::Point)>;

  explicit Canvas(std::string name) : Component(std::move(name), kKind) {}

  void setPaint(Paint paint) { paint_ = std::move(paint); }
  void setOnKey(Key key) { onKey_ = std::move(key); }
  void setOnWheel(Wheel wheel) { onWheel_ = std::move(wheel); }
  void setOnMouse(Mouse mouse) { onMouse_ = std::move(mouse); }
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
  bool takesWheel() const noexcept { return static_cast<bool>(onWheel_); }
  void wheel(int notches, bool control, EventDispatcher& events) const {
    if (onWheel_) events.deliver([this, notches, control] { onWheel_(notches, control); });
  }
  void mouse(CanvasMouse what, view::Point at, EventDispatcher& events) const {
    if (onMouse_) events.deliver([this, what, at] { onMouse_(what, at); });
  }

 private:
  Paint paint_;
  Key onKey_;
  Wheel onWheel_;
  Mouse onMouse_;
  std::string text_;
};

}  // namespace kel::ui
