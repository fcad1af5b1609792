#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kel::ui::headless {

// Time that moves only when a test says so. Alarms set on it go off while it is advanced, one
// at a time and in time order, each at its own moment; alarms set for the same moment go off
// in the order they were set.
class FakeClock {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FakeClock(Clock::time_point start) : now_(start) {}
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  Clock::time_point now() const noexcept { return now_; }

  // Moves to now() + by. Every alarm due by then goes off on the way, with now() at its due
  // time, including alarms that firing sets within the span and alarms already overdue.
  void advance(Clock::duration by);

  // A wake-up that its owner sets and cancels; it cancels itself when destroyed. It must not
  // be destroyed from inside its own callback.
  class Alarm {
   public:
    Alarm(FakeClock& clock, std::function<void()> onDue);
    ~Alarm();
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

    // A later setting replaces an earlier one.
    void setAt(Clock::time_point when);
    void cancel() noexcept { due_.reset(); }
    std::optional<Clock::time_point> due() const noexcept { return due_; }

   private:
    friend class FakeClock;
    FakeClock* clock_;
    std::function<void()> onDue_;
    std::optional<Clock::time_point> due_;
    std::uint64_t order_ = 0;
  };

 private:
  Alarm* nextDueBy(Clock::time_point limit) const;

  Clock::time_point now_;
  std::vector<Alarm*> alarms_;  // not owned: every alarm registers itself for its life
  std::uint64_t nextOrder_ = 0;
};

}  // namespace kel::ui::headless
