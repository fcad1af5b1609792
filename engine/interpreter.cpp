#include "engine/interpreter.h"

#include <algorithm>
#include <utility>

namespace kel::sim {

namespace {

constexpr VirtualTime kHundredth{10};
constexpr VirtualTime kSlicePause{1};

// What is left of a run once its task has ended: the marks, for a view to show what it did.
void keepOnlyMarks(TaskRun& run) {
  BlockMarks marks = std::move(run.marks);
  run = {};
  run.marks = std::move(marks);
}

}  // namespace

// The plain run: a watch that marks nothing and never pauses, which the compiler sees through, so
// that the loop every command goes through carries nothing of the watching.
struct Interpreter::Unwatched {
  static constexpr bool kWatching = false;
  std::span<const std::uint64_t> marked(int, const TaskCode&) { return {}; }
  bool before(const BrickState&, int, std::size_t, Moment) { return false; }
  bool ended(const BrickState&, int, Moment) { return false; }
};

// A watch the run asks through its virtual functions.
struct Interpreter::Watched {
  static constexpr bool kWatching = true;
  Watch& watch;
  std::span<const std::uint64_t> marked(int task, const TaskCode& code) {
    return watch.marked(task, code);
  }
  bool before(const BrickState& state, int task, std::size_t at, Moment moment) {
    return watch.before(state, task, at, moment);
  }
  bool ended(const BrickState& state, int task, Moment moment) {
    return watch.ended(state, task, moment);
  }
};

void Interpreter::start(BrickState& state, int task, ChangeSinks& sinks) {
  if (state.runningTasks() == 0) state.runStarted_ = state.now_;
  TaskRun& run = state.tasks_[static_cast<std::size_t>(task)];
  const SharedTaskCode& code = state.taskCode(state.selected_, task);
  run.counters.assign(code->repeatSlots, 0);
  run.marks.repeats.assign(code->repeatSlots, {});
  run.marks.tests.assign(code->testSlots, {});
  run.marks.code = code;
  run.code = code;
  run.pc = 0;
  run.due = state.now_;
  run.usedAtDue = 0;
  run.waiting = false;
  ++sinks.revisions.running;
  ++sinks.revisions.positions;
}

void Interpreter::stop(BrickState& state, int task, ChangeSinks& sinks) {
  TaskRun& run = state.tasks_[static_cast<std::size_t>(task)];
  if (!run.code && !run.marks.code) return;  // neither runs nor shows a run
  if (run.code) ++sinks.revisions.running;
  ++sinks.revisions.positions;
  run = {};
}

void Interpreter::stopAll(BrickState& state, ChangeSinks& sinks) {
  for (int task = 0; task < kTaskCount; ++task) stop(state, task, sinks);
}

bool Interpreter::advanceTo(BrickState& state, VirtualTime target, ChangeSinks& sinks,
                            std::uint32_t budget) {
  Unwatched plain;
  return advance(state, target, sinks, plain, budget) == Advanced::done;
}

Interpreter::Advanced Interpreter::advanceWatched(BrickState& state, VirtualTime target,
                                                  ChangeSinks& sinks, Watch& watch,
                                                  std::uint32_t budget) {
  Watched watched{watch};
  return advance(state, target, sinks, watched, budget);
}

template <class Watching>
Interpreter::Advanced Interpreter::advance(BrickState& state, VirtualTime target,
                                           ChangeSinks& sinks, Watching& watch,
                                           std::uint32_t budget) {
  const std::uint64_t before = state.commandsRun_;
  Advanced result = Advanced::done;
  for (;;) {
    int next = -1;
    for (int task = 0; task < kTaskCount; ++task) {
      const TaskRun& run = state.tasks_[static_cast<std::size_t>(task)];
      if (run.code && run.due <= target &&
          (next < 0 || run.due < state.tasks_[static_cast<std::size_t>(next)].due)) {
        next = task;
      }
    }
    if (next < 0) break;
    TaskRun& run = state.tasks_[static_cast<std::size_t>(next)];
    state.now_ = std::max(state.now_, run.due);
    if (budget == 0) {
      // Its wait is over: it stands before its next command, as a run paused there leaves it.
      run.waiting = false;
      result = Advanced::budgetOut;
      break;
    }
    bool paused = false;
    const std::uint32_t ran = runSlice(
        state, next, std::min(budget, kSliceCommands - run.usedAtDue), sinks, watch, paused);
    budget -= ran;
    state.commandsRun_ += ran;
    if (Watching::kWatching && paused) {
      result = Advanced::paused;
      break;
    }
  }
  if (state.commandsRun_ != before) ++sinks.revisions.positions;
  if (result == Advanced::done) state.now_ = std::max(state.now_, target);
  return result;
}

// The loop every command goes through. Its speed moved by almost half with where the linker
// happened to place it, so it starts on a cache line of its own wherever other code grows. The
// task's place is kept in locals, out of the state the commands change. A watched run stops
// before a command exactly as a run whose budget ran out there, so that it goes on alike.
template <class Watching>
[[gnu::aligned(64), gnu::noinline]] std::uint32_t Interpreter::runSlice(BrickState& state, int task,
                                                         std::uint32_t limit, ChangeSinks& sinks,
                                                         Watching& watch, bool& paused) {
  TaskRun& run = state.tasks_[static_cast<std::size_t>(task)];
  const TaskCode& code = *run.code;
  const Instruction* const commands = code.code.data();
  const std::size_t size = code.code.size();
  const std::span<const std::uint64_t> marked = watch.marked(task, code);
  std::size_t pc = run.pc;
  std::uint32_t ran = 0;
  run.waiting = false;
  for (;;) {
    if (pc >= size) {  // the task has ended
      keepOnlyMarks(run);
      sinks.taskEnded(task);
      if (Watching::kWatching)
        paused = watch.ended(state, task, {state.commandsRun_ + ran, state.now_});
      return ran;
    }
    if (ran == limit) break;
    if (Watching::kWatching && marks(marked, pc) &&
        watch.before(state, task, pc, {state.commandsRun_ + ran, state.now_})) {
      paused = true;
      break;
    }
    const Instruction& command = commands[pc++];
    ++ran;
    switch (command.op) {
      case Opcode::switchOn:
        state.switchOutputs(command.index, true, sinks);
        break;
      case Opcode::switchOff:
        state.switchOutputs(command.index, false, sinks);
        break;
      case Opcode::delay: {
        const std::int16_t hundredths = state.value(command.value);
        if (hundredths > 0) {
          run.pc = static_cast<std::uint16_t>(pc);
          run.due = state.now_ + hundredths * kHundredth;
          run.usedAtDue = 0;
          run.waiting = true;
          return ran;
        }
        break;  // a delay of zero or less waits for nothing
      }
      case Opcode::jumpUnless: {
        const bool held = holds(static_cast<Relation>(command.code), state.value(command.value),
                                state.value(command.right));
        TestOutcome& outcome = run.marks.tests[command.slot];
        ++outcome.evaluations;
        outcome.passes =
            held ? (outcome.held ? outcome.passes + 1 : 1) : (outcome.held ? outcome.passes : 0);
        outcome.held = held;
        if (!held) pc = command.target;
        break;
      }
      case Opcode::jump:
        pc = command.target;
        break;
      case Opcode::repeatStart: {
        const std::int32_t passes = std::max<std::int32_t>(0, state.value(command.value));
        run.counters[command.slot] = passes;
        run.marks.repeats[command.slot] = {.passes = passes, .begun = true};
        break;
      }
      case Opcode::repeatNext: {
        RepeatProgress& progress = run.marks.repeats[command.slot];
        if (run.counters[command.slot] > 0) {
          --run.counters[command.slot];
          ++progress.pass;
        } else {
          progress.done = true;
          pc = command.target;
        }
        break;
      }
      default:
        state.apply(command, sinks);
        break;
    }
  }
  run.pc = static_cast<std::uint16_t>(pc);
  run.usedAtDue += ran;
  if (run.usedAtDue == kSliceCommands) {  // the slice is used up: go on a little later
    run.due = state.now_ + kSlicePause;
    run.usedAtDue = 0;
  }
  return ran;
}

}  // namespace kel::sim
