#include "simulator/brick_runtime.h"

namespace kel::sim {

BrickRuntime::BrickRuntime(Brick& brick, VirtualClock::Real now) : brick_(brick) {
  history_.restart(brick_.now(), brick_.state().signalValues());
  clock_.anchor(now, brick_.now());
  brick_.setHistory(&history_);
}

BrickRuntime::~BrickRuntime() {
  debug_.reset();
  brick_.setHistory(nullptr);
  brick_.setTaskEndWatcher(nullptr);
}

void BrickRuntime::notify() {
  const std::uint64_t now = revision();
  if (now == notified_) return;
  notified_ = now;
  if (observer_) observer_->runtimeChanged();
}

void BrickRuntime::follow(VirtualClock::Real now) {
  brick_.advanceTo(clock_.at(now));
  // A breakpoint stops the clock where the brick stopped.
  if (debug_ && debug_->paused() && !clock_.paused()) followSession(now);
}

void BrickRuntime::followSession(VirtualClock::Real now) {
  if (!debug_) return;
  const bool stands = debug_->paused();
  if (stands == clock_.paused() && clock_.at(now) == brick_.now()) return;
  if (stands) {
    clock_.pause(now);
    clock_.anchor(now, brick_.now());
  } else {
    clock_.anchor(now, brick_.now());
    clock_.resume(now);
  }
  ++clockRevision_;
}

// Held by a debugger, the clock's pause is the session's: pausing pauses the run where it
// stands, resuming goes on with it.
void BrickRuntime::pause(VirtualClock::Real now) {
  follow(now);
  if (debug_) {
    debug_->pause();
    followSession(now);
    return;
  }
  clock_.pause(now);
  ++clockRevision_;
  follow(now);
}

void BrickRuntime::resume(VirtualClock::Real now) {
  if (debug_) {
    debug_->resume();
    followSession(now);
    follow(now);
    return;
  }
  // The brick may stand ahead of the paused clock (advanced by hand); go on from there.
  clock_.moveTo(brick_.now(), now);
  clock_.resume(now);
  ++clockRevision_;
  follow(now);
}

void BrickRuntime::beginDebugging(VirtualClock::Real now) {
  follow(now);
  debug_.reset();
  debug_ = std::make_unique<DebugSession>(brick_);
  ++debugRevision_;
  followSession(now);
}

void BrickRuntime::endDebugging(VirtualClock::Real now) {
  if (!debug_) return;
  follow(now);
  debug_.reset();
  ++debugRevision_;
  clock_.anchor(now, brick_.now());
  clock_.resume(now);
  ++clockRevision_;
}

void BrickRuntime::setSpeed(int factor, VirtualClock::Real now) {
  follow(now);
  clock_.setSpeed(factor, now);
  ++clockRevision_;
  follow(now);
}

std::optional<VirtualTime> BrickRuntime::step(VirtualClock::Real now) {
  pause(now);
  const auto due = brick_.nextDue();
  if (!due) return std::nullopt;
  if (debug_) {
    debug(now, [&](DebugSession& session) {
      session.resume();
      session.runUntil(*due);
      session.pause();
    });
    return due;
  }
  clock_.moveTo(*due, now);
  follow(now);
  return due;
}

}  // namespace kel::sim
