#pragma once

#include <optional>

#include "panel/timeline_view.h"
#include "platform/ui/canvas.h"
#include "simulator/brick_runtime.h"

namespace kel::panel {

// The timeline's canvas on the panel: which stretch of time it shows, following the clock or
// scrolled back, with the keys, the wheel and the drag that move it, and the corner that says
// which. A screen reader hears what the stretch shows, in words.
class TimelinePane {
 public:
  TimelinePane(ui::Canvas& canvas, const sim::BrickRuntime& runtime);
  TimelinePane(const TimelinePane&) = delete;
  TimelinePane& operator=(const TimelinePane&) = delete;

  // Repaints when `moved` (the history or the clock) or, while it follows the clock, when the
  // time went on since it was last shown: `live`, the clock's time now, or the brick's where it
  // is ahead. So it goes on with time while the brick only waits, as it would show it if it ran.
  void show(bool moved, sim::VirtualTime live);
  // The time it shows.
  sim::VirtualTime shownAt() const { return shownAt_; }

 private:
  void key(ui::CanvasKey key);
  void wheel(int notches, bool control);
  void mouse(ui::CanvasMouse what, view::Point at);
  void paint(view::Painter& painter, view::Size size) const;
  std::string words() const;
  void repaint();

  ui::Canvas& canvas_;
  const sim::BrickRuntime& runtime_;
  TimelineWindow window_;
  std::optional<int> dragFrom_;  // where the drag was last
  sim::VirtualTime shownAt_{};   // the time it shows
};

}  // namespace kel::panel
