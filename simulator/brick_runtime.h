#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/brick.h"
#include "engine/brick_revisions.h"
#include "engine/change_sinks.h"
#include "engine/debug_session.h"
#include "engine/history.h"
#include "engine/virtual_clock.h"
#include "simulator/call_trace.h"

namespace kel::sim {

// What the control keeps of its brick besides the brick: the clock that ties the brick's virtual
// time to the site's (with its pause, step and speed), the calls the control received and the
// history of the outputs and readings, which the brick records into. It records from the
// control's creation on, whether anybody looks or not, so that a panel opened late still shows
// what happened. While a debugger holds the brick (see DebugSession), the clock follows the
// session: it stands while the session is paused, and goes on from wherever the session took the
// brick.
class BrickRuntime final {
 public:
  // Told once after an outside operation of the control when anything kept here moved (see
  // revisions()); never in the middle of the brick's work.
  class Observer {
   public:
    virtual void runtimeChanged() = 0;

   protected:
    ~Observer() = default;
  };

  // Told as a task runs past its end, in the middle of the brick's work: it may look at the brick
  // but must neither change it nor throw.
  using TaskEndWatcher = sim::TaskEndWatcher;

  // Each aspect of the brick and of what is kept here, by how often it moved (see
  // BrickRevisions): whoever shows them rebuilds only what moved since it last looked.
  struct Revisions {
    BrickRevisions brick;
    std::uint64_t history = 0;
    std::uint64_t trace = 0;
    std::uint64_t clock = 0;  // pause, speed and steps; the brick's time alone is no change
    std::uint64_t debug = 0;  // the debugger's hold: begun, ended, and its session's moves
    std::uint64_t sum() const { return brick.sum() + history + trace + clock + debug; }
    friend bool operator==(const Revisions&, const Revisions&) = default;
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

  Revisions revisions() const {
    return {brick_.revisions(), history_.revision(), trace_.recorded(), clockRevision_,
            debugRevision_ + (debug_ ? debug_->revision() : 0)};
  }
  // Moves whenever any of the revisions does, so that a view repaints only when something moved,
  // and always when it did.
  std::uint64_t revision() const { return revisions().sum(); }
  // One of each (an open panel); null detaches it.
  void setObserver(Observer* observer) { observer_ = observer; }
  void setTaskEndWatcher(TaskEndWatcher* watcher) { brick_.setTaskEndWatcher(watcher); }
  // Called by the control after each of its outermost operations, however the brick was moved
  // (a call, the face, a person on the panel, the clock): tells the observer when a revision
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

  // The debugger's hold on the brick, while there is one.
  DebugSession* debugSession() { return debug_.get(); }
  const DebugSession* debugSession() const { return debug_.get(); }
  // Holds the brick for a debugger where it stands, paused, and the clock with it; held already,
  // a new run from here.
  void beginDebugging(VirtualClock::Real now);
  // Lets the brick go on as it stands, and the clock with it.
  void endDebugging(VirtualClock::Real now);
  // Brings the brick to the clock at `now`, then does `command` to the session (which must be
  // held) and lets the clock follow where it leaves the brick; what `command` answers.
  template <class Command>
  auto debug(VirtualClock::Real now, const Command& command) {
    follow(now);
    struct Settle {
      BrickRuntime& runtime;
      VirtualClock::Real now;
      ~Settle() { runtime.followSession(now); }
    } settle{*this, now};
    return command(*debug_);
  }

 private:
  // The clock as the session leaves the brick: standing at the brick's time while the session is
  // paused, going on from it while it runs.
  void followSession(VirtualClock::Real now);

  Brick& brick_;
  History history_;
  CallTrace trace_;
  VirtualClock clock_;
  std::uint64_t clockRevision_ = 0;
  std::uint64_t notified_ = 0;
  Observer* observer_ = nullptr;
  std::unique_ptr<DebugSession> debug_;
  std::uint64_t debugRevision_ = 0;
};

}  // namespace kel::sim
