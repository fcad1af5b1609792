#include "panel/timeline_pane.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/text/translate.h"

namespace kel::panel {

namespace {

constexpr auto kScrollStep = std::chrono::seconds(1);

}  // namespace

TimelinePane::TimelinePane(ui::Canvas& canvas, const sim::BrickRuntime& runtime)
    : canvas_(canvas), runtime_(runtime) {
  canvas_.setPaint([this](view::Painter& painter, view::Size size) { paint(painter, size); });
  canvas_.setDescribe([this] { return words(); });
  canvas_.setOnKey([this](ui::CanvasKey key) { this->key(key); });
  canvas_.setOnWheel([this](int notches, bool control) { wheel(notches, control); });
  canvas_.setOnMouse([this](ui::CanvasMouse what, view::Point at) { mouse(what, at); });
}

void TimelinePane::show(bool moved, sim::VirtualTime live) {
  const sim::VirtualTime now = std::max({live, runtime_.brick().now(), shownAt_});
  if (!moved && (!window_.following() || now == shownAt_)) return;
  shownAt_ = now;
  canvas_.refresh();
}

void TimelinePane::repaint() {
  shownAt_ = std::max(shownAt_, runtime_.brick().now());
  canvas_.refresh();
}

void TimelinePane::paint(view::Painter& painter, view::Size size) const {
  const auto now = shownAt_;
  const auto start = runtime_.history().start();
  paintTimeline(painter, size, runtime_.history(), window_.begin(now, start),
                window_.end(now, start), now);
  // Under the names: whether it follows the clock, and the clock's time.
  const view::Rect corner{0, size.height - kTimelineAxisHeight, kTimelineLabelWidth,
                          kTimelineAxisHeight};
  painter.text(corner, timelineCorner(window_.following(), now),
               window_.following() ? view::Color{0, 110, 0} : view::Color{170, 60, 0}, 10,
               view::TextAlign::left);
}

std::string TimelinePane::words() const {
  const auto now = shownAt_;
  const auto start = runtime_.history().start();
  // A reader hears the live clock as the corner shows it.
  // TRANSLATORS: how a screen reader's account of the timeline starts; %1$s is its corner
  // ("live 104.418 s").
  return (window_.following()
              ? text::format(text::tr("Following the clock, %1$s. "), timelineCorner(true, now))
              : std::string(text::tr("Scrolled back. "))) +
         timelineText(runtime_.history(), window_.begin(now, start),
                      std::min(window_.end(now, start), now));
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
  if (what == ui::CanvasMouse::press) dragFrom_ = at.x;
  if (what != ui::CanvasMouse::drag || !dragFrom_) return;
  const int plot = std::max(1, canvas_.paintSize().width - kTimelineLabelWidth);
  const auto by = window_.span() * (*dragFrom_ - at.x) / plot;
  dragFrom_ = at.x;
  window_.scroll(by, runtime_.history(), shownAt_);
  repaint();
}

}  // namespace kel::panel
