/*
 * Runs up to ten tasks against one shared brick state on a virtual clock. advanceTo repeatedly
 * picks the task due earliest and hands it to runSlice, which executes commands until the task
 * waits, ends or reaches its limit, and sets when it is due again. A task started with start runs
 * nothing until the next advanceTo.
 */
#include "engine/interpreter.h"

#include <algorithm>
#include <utility>

namespace kel::sim {

namespace {

constexpr VirtualTime kHundredth{10};
constexpr VirtualTime kSlicePause{1};

}  // namespace

void Interpreter::start(int task, std::shared_ptr<const TaskCode> code) {
  Run& run = tasks_[static_cast<std::size_t>(task)];
  run.counters.assign(code->repeatSlots, 0);
  run.marks.repeats.assign(code->repeatSlots, {});
  run.marks.tests.assign(code->testSlots, {});
  // marks keeps its own share of the code, so it stays valid when runSlice resets run.code at the
  // task's end.
  run.marks.code = code;
  run.code = std::move(code);
  run.pc = 0;
  run.due = now_;
  run.usedAtDue = 0;
  run.waiting = false;
}

void Interpreter::stop(int task) {
  Run& run = tasks_[static_cast<std::size_t>(task)];
  run.code.reset();
  run.counters.clear();
  // Unlike a task that ends by itself, a stopped one loses its marks.
  run.marks = {};
}

void Interpreter::stopAll() {
  for (int task = 0; task < kTaskCount; ++task) stop(task);
}

std::uint16_t Interpreter::runningMask() const {
  std::uint16_t mask = 0;
  for (int task = 0; task < kTaskCount; ++task) {
    if (running(task)) mask = static_cast<std::uint16_t>(mask | (1u << task));
  }
  return mask;
}

std::optional<std::size_t> Interpreter::position(int task) const {
  const Run& run = tasks_[static_cast<std::size_t>(task)];
  if (!run.code) return std::nullopt;
  // pc has already moved past the delay when the task waits in it, so the delay is one back.
  return run.waiting ? run.pc - 1 : run.pc;
}

std::optional<VirtualTime> Interpreter::nextDue() const {
  std::optional<VirtualTime> due;
  for (const Run& run : tasks_) {
    if (run.code && (!due || run.due < *due)) due = run.due;
  }
  return due;
}

bool Interpreter::advanceTo(VirtualTime target) {
  std::uint32_t budget = kAdvanceBudget;
  for (;;) {
    Run* next = nullptr;
    for (Run& run : tasks_) {
      // The strict comparison lets the lower task number win when two are due at the same instant.
      if (run.code && run.due <= target && (!next || run.due < next->due)) next = &run;
    }
    if (!next) break;
    now_ = std::max(now_, next->due);
    // Tested only once a due task is found, so spending the budget exactly with nothing left to
    // run still returns true.
    if (budget == 0) return false;
    // A task that has used 200 of its 256 commands at this instant gets at most 56 more.
    const std::uint32_t ran = runSlice(*next, std::min(budget, kSliceCommands - next->usedAtDue));
    budget -= ran;
    commandsRun_ += ran;
  }
  now_ = std::max(now_, target);
  return true;
}

// The loop every command goes through. Its speed moved by almost half with where the linker
// happened to place it, so it starts on a cache line of its own wherever other code grows.
[[gnu::aligned(64)]] std::uint32_t Interpreter::runSlice(Run& run, std::uint32_t limit) {
  const TaskCode& task = *run.code;
  const Instruction* const code = task.code.data();
  const std::size_t size = task.code.size();
  std::uint32_t ran = 0;
  run.waiting = false;
  for (;;) {
    // Checked before the limit, so a task whose last command uses up the limit ends now instead of
    // pausing first.
    if (run.pc >= size) {  // the task has ended
      run.code.reset();
      state_.taskEnded(static_cast<int>(&run - tasks_.data()));
      return ran;
    }
    if (ran == limit) break;
    // pc moves on before the command runs: a jump then overwrites it, and a delay resumes at the
    // command after it.
    const Instruction& command = code[run.pc++];
    ++ran;
    switch (command.op) {
      case Opcode::delay: {
        const std::int16_t hundredths = state_.value(command.value);
        if (hundredths > 0) {
          // A value of 50 makes the task due 500 ms later, with a full slice to use there.
          run.due = now_ + hundredths * kHundredth;
          run.usedAtDue = 0;
          run.waiting = true;
          return ran;
        }
        break;  // a delay of zero or less waits for nothing
      }
      case Opcode::jumpUnless: {
        const bool held = holds(static_cast<Relation>(command.code), state_.value(command.value),
                                state_.value(command.right));
        TestOutcome& outcome = run.marks.tests[command.slot];
        ++outcome.evaluations;
        // Reads the previous outcome, so held must be updated afterwards. Three tests that hold
        // and one that fails give 1, 2, 3, 3; another failure gives 0.
        outcome.passes =
            held ? (outcome.held ? outcome.passes + 1 : 1) : (outcome.held ? outcome.passes : 0);
        outcome.held = held;
        if (!held) run.pc = command.target;
        break;
      }
      case Opcode::jump:
        run.pc = command.target;
        break;
      case Opcode::repeatStart: {
        // The count is read once, so changing its variable inside the block does not alter the
        // number of passes; a negative count means none.
        const std::int32_t passes = std::max<std::int32_t>(0, state_.value(command.value));
        run.counters[command.slot] = passes;
        run.marks.repeats[command.slot] = {.passes = passes, .begun = true};
        break;
      }
      case Opcode::repeatNext: {
        RepeatProgress& progress = run.marks.repeats[command.slot];
        // With a count of 2 the first two visits enter passes 1 and 2, and the third marks the
        // block done and leaves it. A count of 0 leaves on the first visit.
        if (run.counters[command.slot] > 0) {
          --run.counters[command.slot];
          ++progress.pass;
        } else {
          progress.done = true;
          run.pc = command.target;
        }
        break;
      }
      default:
        state_.apply(command);
        break;
    }
  }
  run.usedAtDue += ran;
  // If only the budget cut the task off, due stays unchanged and the task goes on at the same
  // instant in the next advance.
  if (run.usedAtDue == kSliceCommands) {  // the slice is used up: go on a little later
    run.due = now_ + kSlicePause;
    run.usedAtDue = 0;
  }
  return ran;
}

}  // namespace kel::sim
