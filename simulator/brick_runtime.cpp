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
  clock_.anchor(now, brick_.now());
  brick_.setHistory(&history_);
}

BrickRuntime::~BrickRuntime() {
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
}

void BrickRuntime::pause(VirtualClock::Real now) {
  follow(now);
  clock_.pause(now);
  ++clockRevision_;
  follow(now);
}

void BrickRuntime::resume(VirtualClock::Real now) {
  // The brick may stand ahead of the paused clock (advanced by hand); go on from there.
  clock_.moveTo(brick_.now(), now);
  clock_.resume(now);
  ++clockRevision_;
  follow(now);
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
  clock_.moveTo(*due, now);
  follow(now);
  return due;
}

}  // namespace kel::sim
