#pragma once

#include <functional>
#include <string>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/view/painter.h"
#include "platform/view/scaled_painter.h"

namespace kel::ui {

// The keys a canvas reacts to; the others go to the window (Tab moves on).
enum class CanvasKey { left, right, up, down, home, end, pageUp, pageDown, plus, minus, zero };

// What the left mouse button does on a canvas: pressed, moved while held, let go.
enum class CanvasMouse { press, drag, release };

// A painted area: the program paints it through the neutral painter at its size, may take keys
// while it has the focus, the mouse wheel and the left button, and says in words what it shows.
// Like the picture, the words are made only when they are asked for: by a screen reader, through
// the toolkit, never on every change.
class Canvas final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::canvas;

  using Paint = std::function<void(view::Painter&, view::Size)>;
  using Describe = std::function<std::string()>;
  using Key = std::function<void(CanvasKey)>;
  // Notches turned away from the person (positive) or towards them, and whether Ctrl was held.
  using Wheel = std::function<void(int notches, bool control)>;
  using Mouse = std::function<void(CanvasMouse, view::Point)>;

  explicit Canvas(std::string name) : Component(std::move(name), kKind) {}

  void setPaint(Paint paint) { paint_ = std::move(paint); }
  void setOnKey(Key key) { onKey_ = std::move(key); }
  void setOnWheel(Wheel wheel) { onWheel_ = std::move(wheel); }
  void setOnMouse(Mouse mouse) { onMouse_ = std::move(mouse); }
  void setDescribe(Describe describe) { describe_ = std::move(describe); }
  // Asks the toolkit to paint it again soon, and tells screen readers that its words changed.
  void refresh() { changed(); }
  // What it shows, in words, made now.
  std::string accessibleText() const { return describe_ ? describe_() : std::string(); }

  // How large it shows what it paints, in percent: it paints at paintSize() and is shown that
  // much larger on its bounds, and the mouse's points come back in the paint's own pixels.
  void setZoom(int percent) {
    zoom_ = percent;
    changed();
  }
  int zoom() const noexcept { return zoom_; }
  view::Size paintSize() const noexcept {
    return {static_cast<int>(static_cast<long long>(bounds().width) * 100 / zoom_),
            static_cast<int>(static_cast<long long>(bounds().height) * 100 / zoom_)};
  }

  // Toolkit side.
  void paint(view::Painter& painter) const {
    if (!paint_) return;
    if (zoom_ == 100) return paint_(painter, paintSize());
    view::ScaledPainter scaled(painter, zoom_);
    paint_(scaled, paintSize());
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
    const view::Point own{at.x * 100 / zoom_, at.y * 100 / zoom_};
    if (onMouse_) events.deliver([this, what, own] { onMouse_(what, own); });
  }

 private:
  Paint paint_;
  Key onKey_;
  Wheel onWheel_;
  Mouse onMouse_;
  Describe describe_;
  int zoom_ = 100;
};

}  // namespace kel::ui
