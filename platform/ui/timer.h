#pragma once

#include <chrono>
#include <string>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui {

// A message-loop timer: while it runs, its tick event comes every interval, from the message
// loop and never during another handler. A tick that falls due while a handler runs waits;
// ticks that fall due meanwhile are not queued up, at most one is pending.
class Timer final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::timer;

  using Interval = std::chrono::milliseconds;

  explicit Timer(std::string name) : Component(std::move(name), kKind) {}

  bool enabled() const noexcept { return enabled_; }
  // Enabling a timer that already runs changes nothing: its rhythm goes on.
  void setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    changed();
  }

  Interval interval() const noexcept { return interval_; }
  // A new interval starts the rhythm afresh from now.
  void setInterval(Interval interval) {
    if (interval == interval_) return;
    interval_ = interval;
    changed();
  }

  const Handler& onTimer() const noexcept { return onTimer_; }
  void setOnTimer(Handler handler) {
    onTimer_ = std::move(handler);
    changed();
  }

  // Whether ticks come: enabled, a positive interval and a bound tick event.
  bool running() const noexcept { return enabled_ && interval_.count() > 0 && onTimer_; }

 private:
  bool enabled_ = true;
  Interval interval_{1000};
  Handler onTimer_;
};

}  // namespace kel::ui
