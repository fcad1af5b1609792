#include "platform/ui/headless/headless_window.h"

#include "platform/ui/screen_placement.h"

namespace kel::ui::headless {

HeadlessTimer::HeadlessTimer(Timer& timer, FakeClock& clock, EventDispatcher& events)
    : timer_(&timer), clock_(&clock), events_(&events), alarm_(clock, [this] { tick(); }) {
  timer_->setPeer(this);
  changed();
}

HeadlessTimer::~HeadlessTimer() {
  timer_->setPeer(nullptr);
}

void HeadlessTimer::changed() {
  if (!timer_->running()) {
    alarm_.cancel();
    return;
  }
  // A timer that already runs keeps its rhythm unless its interval changed.
  if (alarm_.due() && rhythm_ == timer_->interval()) return;
  rhythm_ = timer_->interval();
  alarm_.setAt(clock_->now() + rhythm_);
}

void HeadlessTimer::tick() {
  // The next tick is set before the handler runs, so that the handler may stop the timer.
  alarm_.setAt(clock_->now() + rhythm_);
  events_->deliver(timer_->onTimer());
}

HeadlessSite::HeadlessSite(ControlHost& host, FakeClock& clock, EventDispatcher& events)
    : host_(&host),
      clock_(&clock),
      events_(&events),
      alarm_(clock, [this] { events_->serve([this] { host_->wake(); }); }) {
  host_->attachSite(this);
}

HeadlessSite::~HeadlessSite() {
  host_->attachSite(nullptr);
}

void HeadlessSite::paint(view::Painter& painter) {
  events_->serve([this, &painter] { host_->paint(painter); });
}

void HeadlessSite::press(view::Point at, view::MouseButton button) {
  events_->serve([this, at, button] { host_->mousePress(at, button); });
}

void HeadlessSite::release(view::Point at, view::MouseButton button) {
  events_->serve([this, at, button] { host_->mouseRelease(at, button); });
}

void HeadlessSite::doubleClick(view::Point at, view::MouseButton button) {
  events_->serve([this, at, button] { host_->mouseDoubleClick(at, button); });
}

void HeadlessSite::open() {
  events_->serve([this] { host_->open(); });
}

HeadlessWindow::HeadlessWindow(Form& form, FakeClock& clock, EventDispatcher& events,
                               const view::Rect& screen)
    : form_(&form), events_(&events), screen_(&screen), frame_(form.bounds()) {
  for (const auto& component : form.components()) {
    if (auto* timer = dynamic_cast<Timer*>(component.get())) {
      timers_.push_back(std::make_unique<HeadlessTimer>(*timer, clock, events));
    } else if (auto* host = dynamic_cast<ControlHost*>(component.get())) {
      sites_.push_back(std::make_unique<HeadlessSite>(*host, clock, events));
    }
  }
}

void HeadlessWindow::setFrame(view::Rect frame) {
  const view::Point at = keepOnScreen(frame, *screen_);
  const bool resized = frame.width != frame_.width || frame.height != frame_.height;
  frame_ = {at.x, at.y, frame.width, frame.height};
  if (resized) form_->resized({frame_.width, frame_.height});
}

HeadlessTimer* HeadlessWindow::timer(std::string_view name) const noexcept {
  for (const auto& peer : timers_)
    if (peer->timer().name() == name) return peer.get();
  return nullptr;
}

HeadlessSite* HeadlessWindow::site(std::string_view name) const noexcept {
  for (const auto& peer : sites_)
    if (peer->host().name() == name) return peer.get();
  return nullptr;
}

}  // namespace kel::ui::headless
