#pragma once

#include <cstdint>
#include <optional>

#include "engine/brick.h"
#include "engine/history.h"
#include "engine/virtual_clock.h"
#include "simulator/brick_glance.h"
#include "simulator/call_trace.h"

namespace kel::sim {

// What the control keeps of its brick besides the brick: the clock that ties the brick's virtual
// time to the site's (with its pause, step and speed), the calls the control received and the
// history of the outputs and readings. It records from the control's creation on, whether anybody
// looks or not, so that a panel opened late still shows what happened. It is the brick's one
// StateWatcher.
class BrickRuntime final : private StateWatcher {
 public:
  // Told once after an outside operation of the control when anything kept here moved (see
  // revision()); never in the middle of the brick's work.
  class Observer {
   public:
    virtual void runtimeChanged() = 0;

   protected:
    ~Observer() = default;
  };

  // Told as a task runs past its end, in the middle of the brick's work: it may look at the brick
  // but must neither change it nor throw.
  class TaskEndWatcher {
   public:
    virtual void taskEnded(int task) = 0;

   protected:
    ~TaskEndWatcher() = default;
  };

  BrickRuntime(Brick& brick, VirtualClock::Real now);
  ~BrickRuntime();
  BrickRuntime(const BrickRuntime&) = delete;
  BrickRuntime& operator=(const BrickRuntime&) = delete;

  Brick& brick() { return brick_; }
  const Brick& brick() const { return brick_; }
  const History& history() const { return history_; }
  CallTrace& trace() { return trace_; }
  const CallTrace& trace() const { return trace_; }
  const VirtualClock& clock() const { return clock_; }

  // Counts every change of what is kept here (history, trace, clock), every task's end and,
  // as of the last notify(), every change of the brick a panel shows (see BrickGlance), so that
  // a view repaints only when it moved, and always when it did.
  std::uint64_t revision() const { return revision_ + trace_.recorded(); }
  // One of each (an open panel); null detaches it.
  void setObserver(Observer* observer) { observer_ = observer; }
  void setTaskEndWatcher(TaskEndWatcher* watcher) { taskEnds_ = watcher; }
  // Called by the control after each of its outermost operations, however the brick was moved
  // (a call, the face, a person on the panel, the clock): tells the observer when the revision
  // moved since the last time.
  void notify();

  // From `now` on the clock goes on from where the brick stands.
  void anchorClock(VirtualClock::Real now) { clock_.anchor(now, brick_.now()); }
  // Brings the brick to the clock's time at `now`. The controls below each end with it, so that
  // the brick's listener hears of the change and asks for its next wake-up on the new clock.
  void follow(VirtualClock::Real now);
  void pause(VirtualClock::Real now);
  void resume(VirtualClock::Real now);
  void setSpeed(int factor, VirtualClock::Real now);
  // Pauses, then moves the clock to the next moment a task is due and runs what is due then;
  // that moment, or nothing when no task runs (the clock then stays where it is).
  std::optional<VirtualTime> step(VirtualClock::Real now);

 private:
  void outputChanged(int output, OutputState state) override;
  void readingChanged(int input, std::int16_t value) override;
  void taskEnded(int task) override;
  void brickReset() override;

  Brick& brick_;
  History history_;
  CallTrace trace_;
  VirtualClock clock_;
  std::uint64_t revision_ = 0;
  std::uint64_t notified_ = 0;
  BrickGlance glance_;
  Observer* observer_ = nullptr;
  TaskEndWatcher* taskEnds_ = nullptr;
};

}  // namespace kel::sim
