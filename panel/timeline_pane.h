#pragma once

#include <functional>
#include <optional>

#include "panel/timeline_view.h"
#include "platform/ui/canvas.h"
#include "simulator/brick_runtime.h"

namespace kel::panel {

// The timeline's canvas on the panel: which stretch of time it shows, following the clock or
// scrolled back, with the keys, the wheel and the drag that move it, and the corner that says
// which. A screen reader hears what the stretch shows, in words.
//
// While a debugger holds the brick, the timeline shows the run up to the newest moment it
// reached, with a cursor at the moment the brick stands at; paused, a click on the traces, or a
// drag of the cursor, takes the whole brick to the moment under the mouse.
class TimelinePane {
 public:
  // `clock` tells the site's time, as the runtime's controls take it.
  TimelinePane(ui::Canvas& canvas, sim::BrickRuntime& runtime,
               std::function<sim::VirtualClock::Real()> clock);
  TimelinePane(const TimelinePane&) = delete;
  TimelinePane& operator=(const TimelinePane&) = delete;

  // Repaints when `moved` (the history or the clock) or, while it follows the clock, when the
  // time went on since it was last shown: `live`, the clock's time now, or the brick's where it
  // is ahead. So it goes on with time while the brick only waits, as it would show it if it ran.
  // Held by a debugger, it shows the run up to its newest moment, and follows the cursor.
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
  // The time it is to show, `live` the clock's: see show().
  sim::VirtualTime timeToShow(sim::VirtualTime live) const;
  // Where a paused debugger holds the brick, if it does.
  std::optional<sim::VirtualTime> paused() const;
  sim::VirtualTime begin() const { return window_.begin(shownAt_, runtime_.history().start()); }
  sim::VirtualTime end() const { return window_.end(shownAt_, runtime_.history().start()); }
  int cursorX() const;
  void goTo(int x);
  // Scrolls the cursor into view when it went out of it.
  void bringCursorIntoView();

  ui::Canvas& canvas_;
  sim::BrickRuntime& runtime_;
  std::function<sim::VirtualClock::Real()> clock_;
  TimelineWindow window_;
  std::optional<int> dragFrom_;  // where the drag was last
  int pressedAt_ = 0;            // where the left button went down
  bool dragged_ = false;         // it moved since
  bool draggingCursor_ = false;  // it went down on the cursor
  sim::VirtualTime shownAt_{};   // the time it shows
  sim::VirtualTime cursorAt_{};  // the brick's time when last shown
};

}  // namespace kel::panel
