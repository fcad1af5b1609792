#include "engine/debug_session.h"

#include <algorithm>
#include <utility>

#include "engine/brick.h"

namespace kel::sim {

namespace {

// Commands between two copies the live run keeps. A jump replays at most this many from the
// copy before it; the copies of an hour of ten busy tasks stay within the record's budget.
constexpr std::uint64_t kKeepEvery = std::uint64_t{1} << 19;

std::uint32_t budgetFor(std::uint64_t commands) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(commands, Interpreter::kAdvanceBudget));
}

}  // namespace

DebugSession::DebugSession(Brick& brick, std::size_t budget) : brick_(brick), record_(budget) {
  brick_.debug_ = this;
  history_ = sinks().history;
  taskEnds_ = sinks().taskEnds;
  Brick::Operation operation(brick_);
  // A run starts with no task left running from before.
  brick_.change([](BrickState& s, ChangeSinks& k) { Interpreter::stopAll(s, k); });
  begun_ = moment();
  keep();
}

DebugSession::~DebugSession() {
  Brick::Operation operation(brick_);
  if (!live_) fork();
  brick_.debug_ = nullptr;
}

BrickState& DebugSession::state() {
  return brick_.state_;
}
const BrickState& DebugSession::state() const {
  return brick_.state_;
}
ChangeSinks& DebugSession::sinks() {
  return brick_.sinks_;
}

void DebugSession::setBreakpoints(int task, std::vector<Breakpoint> breakpoints) {
  breakpoints_[static_cast<std::size_t>(task)] = std::move(breakpoints);
  remark();
}

void DebugSession::clearBreakpoints() {
  for (auto& kept : breakpoints_) kept.clear();
  remark();
}

std::span<const Breakpoint> DebugSession::breakpoints(int task) const {
  return breakpoints_[static_cast<std::size_t>(task)];
}

void DebugSession::noteLines(bool on) {
  noting_ = on;
  remark();
}

std::vector<LineRun> DebugSession::takeLines() {
  return std::exchange(lines_, {});
}

void DebugSession::remark() {
  ++generation_;
}

int DebugSession::followed(int task) const {
  if (task >= 0 && task < kTaskCount && state().taskRunning(task)) return task;
  if (task_ >= 0 && state().taskRunning(task_)) return task_;
  for (int t = 0; t < kTaskCount; ++t) {
    if (state().taskRunning(t)) return t;
  }
  return -1;
}

void DebugSession::pauseFor(Reason reason) {
  phase_ = Phase::paused;
  reason_ = reason;
  ++revision_;
}

void DebugSession::resume() {
  Brick::Operation operation(brick_);
  if (state().runningTasks() == 0 && reason_ != Reason::start) {
    pauseFor(Reason::runEnded);
    return;
  }
  // Past the command it paused before: that one runs now. At the start, nothing has run yet.
  skip_ = reason_ == Reason::start ? std::nullopt : std::optional(moment());
  phase_ = Phase::running;
  ++revision_;
}

void DebugSession::pause() {
  if (phase_ == Phase::paused) return;
  Brick::Operation operation(brick_);
  if (const int running = followed(task_); running >= 0) task_ = running;
  pauseFor(Reason::held);
}

bool DebugSession::advance(VirtualTime target) {
  if (phase_ == Phase::paused) return true;
  return play(target, Interpreter::kAdvanceBudget) != Interpreter::Advanced::budgetOut;
}

bool DebugSession::step(int task) {
  Brick::Operation operation(brick_);
  const int stepped = followed(task);
  if (stepped < 0) {
    pauseFor(Reason::runEnded);
    return false;
  }
  task_ = stepped;
  stepping_ = stepped;
  remark();
  resume();
  // An instant at a time, so that the clock never runs past the moment the step ends.
  while (phase_ == Phase::running) {
    const auto due = state().nextDue();
    if (!due) {
      pauseFor(Reason::runEnded);
      break;
    }
    play(std::max(*due, state().now()), Interpreter::kAdvanceBudget);
  }
  stepping_ = -1;
  remark();
  return true;
}

void DebugSession::runUntil(VirtualTime at) {
  Brick::Operation operation(brick_);
  while (phase_ == Phase::running &&
         play(at, Interpreter::kAdvanceBudget) == Interpreter::Advanced::budgetOut) {
  }
}

// Watch

std::span<const std::uint64_t> DebugSession::marked(int task, const TaskCode& code) {
  Marks& marks = marks_[static_cast<std::size_t>(task)];
  if (marks.code == &code && marks.generation == generation_) return marks.bits;
  marks.code = &code;
  marks.generation = generation_;
  marks.bits.assign((code.code.size() + 63) / 64, 0);
  const bool everyStep =
      noting_ || stepping_ == task || (mode_ == Mode::scanningSteps && scanned_ == task);
  const auto& kept = breakpoints_[static_cast<std::size_t>(task)];
  const bool breaks = mode_ != Mode::scanningSteps && mode_ != Mode::travelling;
  for (std::size_t at = 0; at < code.code.size(); ++at) {
    if (!beginsStep(code, at)) continue;
    const bool broken = breaks && at < code.origins.size() &&
                        std::any_of(kept.begin(), kept.end(), [&](const Breakpoint& b) {
                          return b.origin == code.origins[at];
                        });
    if ((everyStep && mode_ != Mode::travelling) || broken)
      marks.bits[at / 64] |= std::uint64_t{1} << (at % 64);
  }
  return marks.bits;
}

bool DebugSession::hits(const BrickState& s, int task, std::uint16_t origin) const {
  for (const Breakpoint& b : breakpoints_[static_cast<std::size_t>(task)]) {
    if (b.origin != origin) continue;
    if (!b.condition ||
        holds(b.condition->relation, s.value(b.condition->left), s.value(b.condition->right))) {
      return true;
    }
  }
  return false;
}

bool DebugSession::before(const BrickState& s, int task, std::size_t at, Moment when) {
  const TaskCode& code = *s.task(task).code;
  const std::uint16_t origin = at < code.origins.size() ? code.origins[at] : 0;
  switch (mode_) {
    case Mode::travelling:
      return false;
    case Mode::scanningSteps:
      if (task == scanned_) seen_.push_back({when, task});
      return false;
    case Mode::scanningBreakpoints:
      if (hits(s, task, origin)) seen_.push_back({when, task});
      return false;
    case Mode::normal:
      break;
  }
  if (skip_ && *skip_ == when) return false;
  if (noting_) lines_.push_back({when, task, origin});
  if (hits(s, task, origin)) {
    task_ = task;
    pauseFor(Reason::breakpoint);
    return true;
  }
  if (task == stepping_) {
    pauseFor(Reason::step);
    return true;
  }
  return false;
}

bool DebugSession::ended(const BrickState& s, int task, Moment) {
  if (mode_ != Mode::normal) return false;
  if (s.runningTasks() == 0) {
    task_ = task;  // the last that ran, for a step back from the end
    pauseFor(Reason::runEnded);
    return true;
  }
  if (task == stepping_) {
    pauseFor(Reason::taskEnded);
    return true;
  }
  return false;
}

// Playing the run

Interpreter::Advanced DebugSession::play(VirtualTime target, std::uint32_t budget) {
  using Advanced = Interpreter::Advanced;
  BrickState& s = state();
  while (!live_) {
    // A scan ends where the run kept ends; only going on makes it live again.
    if (ahead_ == record_.size()) return Advanced::done;
    const Moment ahead = record_[ahead_].moment;
    const std::uint64_t before = s.commandsRun();
    const Advanced result = Interpreter::advanceWatched(
        s, std::min(target, ahead.at), sinks(), *this,
        std::min<std::uint32_t>(budget, budgetFor(ahead.commands - before)));
    if (result == Advanced::paused) return result;
    budget -= static_cast<std::uint32_t>(s.commandsRun() - before);
    if (s.commandsRun() < ahead.commands) {
      return result == Advanced::done && target < ahead.at ? Advanced::done : Advanced::budgetOut;
    }
    if (ahead.at > target) {
      // Nothing ran after these commands before the copy's moment, so nothing is due up to the
      // target either.
      if (result != Advanced::done) Interpreter::advanceTo(s, target, sinks(), 0);
      return Advanced::done;
    }
    // The copy stands for what came from outside at its moment.
    load(ahead_);
    ++ahead_;
    const bool scanning = mode_ == Mode::scanningSteps || mode_ == Mode::scanningBreakpoints;
    if (ahead_ == record_.size() && !scanning) becomeLive();
    if (budget == 0 && s.now() < target) return Advanced::budgetOut;
  }
  const Advanced result = Interpreter::advanceWatched(s, target, sinks(), *this, budget);
  if (s.commandsRun() - record_.back().moment.commands >= kKeepEvery) keep();
  return result;
}

void DebugSession::playTo(Moment target) {
  BrickState& s = state();
  while (s.commandsRun() < target.commands) {
    if (play(target.at, budgetFor(target.commands - s.commandsRun())) ==
        Interpreter::Advanced::paused) {
      return;
    }
  }
  if (s.now() < target.at) play(target.at, 0);
}

void DebugSession::playThrough(VirtualTime at) {
  while (play(at, Interpreter::kAdvanceBudget) == Interpreter::Advanced::budgetOut) {
  }
}

void DebugSession::travel(std::size_t index, Moment target) {
  leaveLive();
  load(index);
  ahead_ = index + 1;
  if (ahead_ == record_.size()) {
    becomeLive();
    return;
  }
  const Mode was = std::exchange(mode_, Mode::travelling);
  remark();
  playTo(target);
  mode_ = was;
  remark();
}

void DebugSession::scan(std::size_t index, Moment end, Mode mode, int task) {
  load(index);
  ahead_ = index + 1;
  mode_ = mode;
  scanned_ = task;
  remark();
  playTo(end);
  mode_ = Mode::normal;
  scanned_ = -1;
  remark();
}

bool DebugSession::goBack(Mode mode, int task) {
  leaveLive();
  const Moment now = moment();
  std::size_t index = record_.lastBefore(now);
  std::optional<Seen> found;
  Moment end = now;
  while (index < record_.size()) {
    seen_.clear();
    scan(index, end, mode, task);
    std::erase_if(seen_, [&](const Seen& s) { return s.moment >= now; });
    if (!seen_.empty()) {
      found = seen_.back();
      break;
    }
    end = record_[index].moment;
    index = index == 0 ? record_.size() : index - 1;
  }
  seen_.clear();
  if (!found) {
    // Back where it stood.
    travel(record_.lastAtOrBefore(now), now);
    return false;
  }
  travel(record_.lastAtOrBefore(found->moment), found->moment);
  task_ = found->task;
  return true;
}

bool DebugSession::stepBack(int task) {
  Brick::Operation operation(brick_);
  const int stepped = task >= 0 && task < kTaskCount ? task : (task_ >= 0 ? task_ : followed(-1));
  if (stepped < 0) return false;
  if (!goBack(Mode::scanningSteps, stepped)) {
    ++revision_;
    return false;
  }
  pauseFor(Reason::step);
  return true;
}

void DebugSession::continueBack() {
  Brick::Operation operation(brick_);
  if (!goBack(Mode::scanningBreakpoints, -1)) {
    travel(0, record_.front().moment);
    task_ = followed(task_);
    pauseFor(Reason::moved);
    return;
  }
  pauseFor(Reason::breakpoint);
}

void DebugSession::goTo(VirtualTime at) {
  Brick::Operation operation(brick_);
  leaveLive();
  const VirtualTime first = record_.front().moment.at;
  const VirtualTime last = record_.back().moment.at;
  const VirtualTime target = std::clamp(at, first, last);
  if (target >= last) {
    travel(record_.size() - 1, record_.back().moment);
  } else {
    travel(record_.lastAtOrBefore(target), record_[record_.lastAtOrBefore(target)].moment);
    const Mode was = std::exchange(mode_, Mode::travelling);
    remark();
    playThrough(target);
    mode_ = was;
    remark();
  }
  task_ = followed(task_);
  pauseFor(Reason::moved);
}

// Keeping the run

void DebugSession::load(std::size_t index) {
  BrickState& s = state();
  const BrickState& copy = record_[index].state;
  ChangeSinks& k = sinks();
  for (int i = 0; i < kVariableCount; ++i) {
    if (copy.variable(i) != s.variable(i)) k.log.variable(i, copy.variable(i));
  }
  for (int i = 0; i < kInputCount; ++i) {
    if (copy.input(i).value() != s.input(i).value()) k.log.input(i, copy.input(i).value());
  }
  if (copy == s) return;
  s = copy;
  ++k.revisions.state;
  ++k.revisions.running;
  ++k.revisions.positions;
  ++k.revisions.programs;
  ++k.revisions.power;
}

void DebugSession::keep() {
  record_.keep(state(), history_ ? history_->changesRecorded() : 0);
  ++revision_;
}

void DebugSession::leaveLive() {
  if (!live_) return;
  keep();
  live_ = false;
  ahead_ = record_.size();
  sinks().history = nullptr;
  sinks().taskEnds = nullptr;
}

void DebugSession::becomeLive() {
  live_ = true;
  sinks().history = history_;
  sinks().taskEnds = taskEnds_;
}

void DebugSession::fork() {
  const Moment now = moment();
  record_.dropAfter(now);
  const KeptState& from = record_.back();
  if (history_) {
    history_->truncate(from.historyChanges, from.moment.at, from.state.signalValues());
    // Again from the copy to now, into the history alone, so that it holds what ran up to now.
    BrickState replay = from.state;
    ChangeSinks scratch;
    scratch.history = history_;
    while (replay.commandsRun() < now.commands) {
      Interpreter::advanceTo(replay, now.at, scratch,
                             budgetFor(now.commands - replay.commandsRun()));
    }
    Interpreter::advanceTo(replay, now.at, scratch, 0);
  }
  becomeLive();
  forkedAt_ = now;
  ++revision_;
}

void DebugSession::beforeChange() {
  if (!live_) fork();
}

void DebugSession::afterChange() {
  keep();
  if (reason_ != Reason::start && state().runningTasks() == 0 && mode_ == Mode::normal) {
    pauseFor(Reason::runEnded);
  }
}

}  // namespace kel::sim
