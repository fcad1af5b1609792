#include "panel/timeline_pane.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include "panel/panel_words.h"
#include "platform/text/translate.h"

namespace kel::panel {

namespace {

constexpr auto kScrollStep = std::chrono::seconds(1);
// How far from the cursor a press takes hold of it, and how far the mouse moves before a press
// is a drag rather than a click.
constexpr int kCursorReach = 4;
constexpr int kClickSlack = 2;

}  // namespace

TimelinePane::TimelinePane(ui::Canvas& canvas, sim::BrickRuntime& runtime,
                           std::function<sim::VirtualClock::Real()> clock)
    : canvas_(canvas), runtime_(runtime), clock_(std::move(clock)) {
  canvas_.setPaint([this](view::Painter& painter, view::Size size) { paint(painter, size); });
  canvas_.setDescribe([this] { return words(); });
  canvas_.setOnKey([this](ui::CanvasKey key) { this->key(key); });
  canvas_.setOnWheel([this](int notches, bool control) { wheel(notches, control); });
  canvas_.setOnMouse([this](ui::CanvasMouse what, view::Point at) { mouse(what, at); });
}

sim::VirtualTime TimelinePane::timeToShow(sim::VirtualTime live) const {
  // Gone back, the brick stands before the run's newest moment, which the history goes up to.
  if (const sim::DebugSession* session = runtime_.debugSession()) return session->frontier().at;
  return std::max({live, runtime_.brick().now(), shownAt_});
}

std::optional<sim::VirtualTime> TimelinePane::paused() const {
  const sim::DebugSession* session = runtime_.debugSession();
  if (!session || !session->paused()) return std::nullopt;
  return runtime_.brick().now();
}

void TimelinePane::show(bool moved, sim::VirtualTime live) {
  const sim::VirtualTime now = timeToShow(live);
  const bool cursorMoved = runtime_.debugSession() && runtime_.brick().now() != cursorAt_;
  if (!moved && !cursorMoved && (!window_.following() || now == shownAt_)) return;
  shownAt_ = now;
  if (cursorMoved) bringCursorIntoView();
  cursorAt_ = runtime_.brick().now();
  canvas_.refresh();
}

void TimelinePane::repaint() {
  shownAt_ = timeToShow(shownAt_);
  cursorAt_ = runtime_.brick().now();
  canvas_.refresh();
}

void TimelinePane::bringCursorIntoView() {
  const auto at = runtime_.brick().now();
  if (at >= begin() && at <= end()) return;
  // The cursor in the middle of the stretch shown.
  window_.scroll(at - (begin() + end()) / 2, runtime_.history(), shownAt_);
}

int TimelinePane::cursorX() const {
  return timelineX(runtime_.brick().now(), begin(), end(), canvas_.paintSize());
}

void TimelinePane::goTo(int x) {
  const auto at = timelineTimeAt(x, begin(), end(), canvas_.paintSize());
  runtime_.debug(clock_(), [&](sim::DebugSession& s) { s.goTo(at); });
}

void TimelinePane::paint(view::Painter& painter, view::Size size) const {
  const auto cursor =
      runtime_.debugSession() ? std::optional(runtime_.brick().now()) : std::nullopt;
  paintTimeline(painter, size, runtime_.history(), begin(), end(), shownAt_, cursor);
  // Under the names: whether it follows the clock, and the clock's time.
  const view::Rect corner{0, size.height - kTimelineAxisHeight, kTimelineLabelWidth,
                          kTimelineAxisHeight};
  painter.text(corner, timelineCorner(window_.following(), shownAt_, paused()),
               window_.following() ? view::Color{0, 110, 0} : view::Color{170, 60, 0}, 10,
               view::TextAlign::left);
}

std::string TimelinePane::words() const {
  // A reader hears the live clock, or where the debugger paused, as the corner shows it.
  const std::string lead =
      paused() ? text::format(text::tr("Paused by the debugger at %1$s. "), timeShown(*paused()))
      : window_.following()
          // TRANSLATORS: how a screen reader's account of the timeline starts; %1$s is its
          // corner ("live 104.418 s").
          ? text::format(text::tr("Following the clock, %1$s. "), timelineCorner(true, shownAt_))
          : std::string(text::tr("Scrolled back. "));
  return lead + timelineText(runtime_.history(), begin(), std::min(end(), shownAt_));
}

void TimelinePane::key(ui::CanvasKey key) {
  const sim::History& history = runtime_.history();
  const auto now = shownAt_;
  switch (key) {
    case ui::CanvasKey::left:
      window_.scroll(-kScrollStep, history, now);
      break;
    case ui::CanvasKey::right:
      window_.scroll(kScrollStep, history, now);
      break;
    case ui::CanvasKey::pageUp:
      window_.scroll(-window_.span(), history, now);
      break;
    case ui::CanvasKey::pageDown:
      window_.scroll(window_.span(), history, now);
      break;
    case ui::CanvasKey::home:
      window_.scroll(-sim::History::kWindow, history, now);
      break;
    case ui::CanvasKey::end:
      window_.follow();
      break;
    case ui::CanvasKey::plus:
      window_.zoom(1);
      break;
    case ui::CanvasKey::minus:
      window_.zoom(-1);
      break;
    case ui::CanvasKey::zero:
      window_.showWholeRun(history, now);
      break;
    case ui::CanvasKey::up:
    case ui::CanvasKey::down:
      return;
  }
  repaint();
}

// Ctrl and the wheel zoom; the wheel alone and a drag move the window along the time.
void TimelinePane::wheel(int notches, bool control) {
  if (control) {
    window_.zoom(notches);
  } else {
    window_.scroll(-notches * window_.span() / 5, runtime_.history(), shownAt_);
  }
  repaint();
}

void TimelinePane::mouse(ui::CanvasMouse what, view::Point at) {
  const bool held = paused().has_value() && at.x >= kTimelineLabelWidth;
  switch (what) {
    case ui::CanvasMouse::press:
      dragFrom_ = at.x;
      pressedAt_ = at.x;
      dragged_ = false;
      draggingCursor_ = held && std::abs(at.x - cursorX()) <= kCursorReach;
      return;
    case ui::CanvasMouse::release:
      // A click on the traces, not the end of a drag, takes the brick there.
      if (held && !dragged_ && !draggingCursor_) goTo(at.x);
      draggingCursor_ = false;
      dragFrom_.reset();
      return;
    case ui::CanvasMouse::drag:
      break;
  }
  if (!dragFrom_) return;
  dragged_ = dragged_ || std::abs(at.x - pressedAt_) > kClickSlack;
  if (draggingCursor_) {
    if (held) goTo(at.x);
    return;
  }
  const int plot = std::max(1, canvas_.paintSize().width - kTimelineLabelWidth);
  const auto by = window_.span() * (*dragFrom_ - at.x) / plot;
  dragFrom_ = at.x;
  window_.scroll(by, runtime_.history(), shownAt_);
  repaint();
}

}  // namespace kel::panel
