/*
 * Ties a brick to the site's clock and keeps what happened to it. Time goes in through follow(),
 * which advances the brick; the brick calls back through the StateWatcher overrides, which write
 * to the history or pass on a task's end, and raise the revision. notify() later compares the
 * revision with the last one it told and calls the observer at most once, outside those callbacks.
 */
#include "simulator/brick_runtime.h"

namespace kel::sim {

namespace {

SignalValues signalsOf(const Brick& brick) {
  SignalValues values{};
  for (int i = 0; i < kOutputCount; ++i) {
    values[static_cast<std::size_t>(powerSignal(i))] = brick.output(i).on ? 1 : 0;
    values[static_cast<std::size_t>(directionSignal(i))] = brick.output(i).forward ? 1 : 0;
  }
  for (int i = 0; i < kInputCount; ++i) {
    values[static_cast<std::size_t>(readingSignal(i))] = brick.inputValue(i);
  }
  return values;
}

}  // namespace

BrickRuntime::BrickRuntime(Brick& brick, VirtualClock::Real now) : brick_(brick) {
  history_.restart(brick_.now(), signalsOf(brick_));
  glance_ = glanceAt(brick_);
  clock_.anchor(now, brick_.now());
  // Registered last, so that the first callback finds history, glance and clock already set to the
  // brick's present state.
  brick_.setWatcher(this);
}

BrickRuntime::~BrickRuntime() {
  brick_.setWatcher(nullptr);
}

void BrickRuntime::outputChanged(int output, OutputState state) {
  history_.record(brick_.now(), powerSignal(output), state.on ? 1 : 0);
  history_.record(brick_.now(), directionSignal(output), state.forward ? 1 : 0);
  ++revision_;
}

void BrickRuntime::readingChanged(int input, std::int16_t value) {
  history_.record(brick_.now(), readingSignal(input), value);
  ++revision_;
}

void BrickRuntime::taskEnded(int task) {
  if (taskEnds_) taskEnds_->taskEnded(task);
  ++revision_;
}

void BrickRuntime::brickReset() {
  history_.recordReset(brick_.now());
  ++revision_;
}

void BrickRuntime::notify() {
  // The power switch, the link, a variable or a task moving on leave no row in the history but
  // change what the panel shows.
  if (BrickGlance seen = glanceAt(brick_); seen != glance_) {
    glance_ = seen;
    ++revision_;
  }
  const std::uint64_t now = revision();
  if (now == notified_) return;
  // Stored before the observer is called, so a notify() from inside runtimeChanged() returns at
  // once unless something moved again.
  notified_ = now;
  if (observer_) observer_->runtimeChanged();
}

void BrickRuntime::follow(VirtualClock::Real now) {
  brick_.advanceTo(clock_.at(now));
}

void BrickRuntime::pause(VirtualClock::Real now) {
  follow(now);
  clock_.pause(now);
  ++revision_;
  follow(now);
}

void BrickRuntime::resume(VirtualClock::Real now) {
  // The brick may stand ahead of the paused clock (advanced by hand); go on from there.
  clock_.moveTo(brick_.now(), now);
  clock_.resume(now);
  ++revision_;
  follow(now);
}

void BrickRuntime::setSpeed(int factor, VirtualClock::Real now) {
  // Time up to `now` is still run at the old speed; the new factor must not apply to it.
  follow(now);
  clock_.setSpeed(factor, now);
  ++revision_;
  follow(now);
}

std::optional<VirtualTime> BrickRuntime::step(VirtualClock::Real now) {
  pause(now);
  const auto due = brick_.nextDue();
  if (!due) return std::nullopt;
  // With the brick at 2.0 s and a task due at 2.5 s, the paused clock jumps to 2.5 s and follow()
  // runs the brick up to that moment.
  clock_.moveTo(*due, now);
  follow(now);
  return due;
}

}  // namespace kel::sim
