#pragma once

#include <optional>
#include <string>

#include "engine/history.h"
#include "platform/view/geometry.h"
#include "platform/view/painter.h"

namespace kel::panel {

// Which stretch of virtual time the timeline shows: `span` up to `end`. While it follows, the
// end is the brick's now; scrolled back, it stays where it was put, never before the history's
// start.
class TimelineWindow {
 public:
  static constexpr sim::VirtualTime kDefaultSpan = std::chrono::seconds(10);

  bool following() const { return following_; }
  sim::VirtualTime span() const { return span_; }
  // While it follows and less than a span has passed since the history began, the window starts
  // at the history's start and the traces end at now, short of the right edge.
  sim::VirtualTime end(sim::VirtualTime now,
                       sim::VirtualTime start = sim::VirtualTime::min()) const {
    if (!following_) return std::min(end_, now);
    return start == sim::VirtualTime::min() ? now : std::max(now, start + span_);
  }
  sim::VirtualTime begin(sim::VirtualTime now,
                         sim::VirtualTime start = sim::VirtualTime::min()) const {
    return end(now, start) - span_;
  }

  // Moves the window by `by` (negative: back in time), clamped to the history; reaching now
  // follows the clock again.
  void scroll(sim::VirtualTime by, const sim::History& history, sim::VirtualTime now);
  void follow() { following_ = true; }
  // Shows `steps` spans shorter (positive) or longer of 1 s, 2 s, 5 s, 10 s, 30 s, 1, 2, 5, 10
  // and 30 minutes and an hour, keeping the window's end.
  void zoom(int steps);
  // The whole history up to now in one span, following the clock.
  void showWholeRun(const sim::History& history, sim::VirtualTime now);

 private:
  bool following_ = true;
  sim::VirtualTime end_{};
  sim::VirtualTime span_ = kDefaultSpan;
};

// The logic analyser's picture: one row per signal with its name and value at the window's end,
// the outputs as on/off traces, the directions as forward/reverse traces, the readings as steps
// scaled to their range, and a time axis in seconds along the bottom. The traces stop at `now`
// when it is before `end`. A `cursor` marks the moment a debugger took the brick to.
void paintTimeline(view::Painter& painter, view::Size size, const sim::History& history,
                   sim::VirtualTime begin, sim::VirtualTime end,
                   sim::VirtualTime now = sim::VirtualTime::max(),
                   std::optional<sim::VirtualTime> cursor = std::nullopt);

// Where the time `at` stands across a picture of `size` that shows `begin` to `end`, and the time
// that stands at `x` there.
int timelineX(sim::VirtualTime at, sim::VirtualTime begin, sim::VirtualTime end, view::Size size);
sim::VirtualTime timelineTimeAt(int x, sim::VirtualTime begin, sim::VirtualTime end,
                                view::Size size);

// What the timeline shows, in words: the window, then per signal its value at the end and how
// often it changed in the window.
std::string timelineText(const sim::History& history, sim::VirtualTime begin, sim::VirtualTime end);

// The timeline's corner: "live 104.418 s" while it follows the clock, else how to get back;
// "paused 1.250 s" while a debugger holds the brick paused there.
std::string timelineCorner(bool following, sim::VirtualTime now,
                           std::optional<sim::VirtualTime> paused = std::nullopt);

// The rows' layout, shared with the tests: the label column, the row height and the axis.
// A mark of the time axis: "42 s" within the first hour, "5:12:32" past it.
std::string axisText(long long seconds);

inline constexpr int kTimelineLabelWidth = 84;
inline constexpr int kTimelineAxisHeight = 18;
view::Rect timelineRow(int signal, view::Size size);

}  // namespace kel::panel
