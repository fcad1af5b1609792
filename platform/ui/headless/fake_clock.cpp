/*
 * Simulates time by jumping from one due alarm to the next instead of waiting: advance asks
 * nextDueBy for the earliest alarm, moves now_ to it and runs its callback, until none is left
 * within the span.
 */
#include "platform/ui/headless/fake_clock.h"

#include <algorithm>

namespace kel::ui::headless {

FakeClock::Alarm::Alarm(FakeClock& clock, std::function<void()> onDue)
    : clock_(&clock), onDue_(std::move(onDue)) {
  clock_->alarms_.push_back(this);
}

FakeClock::Alarm::~Alarm() {
  std::erase(clock_->alarms_, this);
}

void FakeClock::Alarm::setAt(Clock::time_point when) {
  due_ = when;
  // A new number on every setting puts an alarm that is set again behind others due at the same
  // moment.
  order_ = clock_->nextOrder_++;
}

FakeClock::Alarm* FakeClock::nextDueBy(Clock::time_point limit) const {
  Alarm* next = nullptr;
  for (Alarm* alarm : alarms_) {
    if (!alarm->due_ || *alarm->due_ > limit) continue;
    if (!next || *alarm->due_ < *next->due_ ||
        (*alarm->due_ == *next->due_ && alarm->order_ < next->order_)) {
      next = alarm;
    }
  }
  return next;
}

void FakeClock::advance(Clock::duration by) {
  const Clock::time_point target = now_ + by;
  // The search starts afresh each round, because a callback may set, cancel or add alarms.
  while (Alarm* alarm = nextDueBy(target)) {
    // Overdue alarms go off now; time never runs backwards.
    now_ = std::max(now_, *alarm->due_);
    // Cleared before the callback runs, so that the callback can set the alarm again without
    // losing it.
    alarm->due_.reset();
    alarm->onDue_();
  }
  now_ = std::max(now_, target);
}

}  // namespace kel::ui::headless
