#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/brick_state.h"
#include "engine/limits.h"
#include "engine/task_code.h"

namespace kel::sim {

// Time on the brick's one clock, counted from the brick's start.
using VirtualTime = std::chrono::milliseconds;

// What a task's blocks did on its latest run, for a view that shows a run as it goes: per repeat
// counter the pass it is in, per test (a WHILE's or an IF's) how it came out last. They stay
// after the task ends, until it starts again or is stopped.
struct RepeatProgress {
  std::int32_t pass = 0;    // 1 while the first pass runs
  std::int32_t passes = 0;  // how many the block was asked for when it began
  bool begun = false;
  bool done = false;  // every pass ran and the task went on past the block
  friend bool operator==(const RepeatProgress&, const RepeatProgress&) = default;
};
struct TestOutcome {
  std::uint32_t evaluations = 0;  // since the task started
  // Held in a row: the pass a WHILE goes into; after a failed test, how many passes ran.
  std::uint32_t passes = 0;
  bool held = false;
  friend bool operator==(const TestOutcome&, const TestOutcome&) = default;
};
struct BlockMarks {
  std::shared_ptr<const TaskCode> code;  // the task they belong to; null before any run
  std::vector<RepeatProgress> repeats;   // by repeat counter
  std::vector<TestOutcome> tests;        // by test
};

// Runs the tasks of the selected program on the brick's state in virtual time. Commands take no
// time; a task runs until it waits or ends. Two bounds keep a task that loops without waiting from
// hanging its caller: a task runs at most kSliceCommands commands at one instant and then goes on
// a millisecond later, and one advance runs at most kAdvanceBudget commands and then returns early.
// Tasks due at the same instant run in the order of their numbers, and a task cut off by the budget
// goes on where it stopped, so a run is the same however a caller splits it into advances.
class Interpreter {
 public:
  static constexpr std::uint32_t kSliceCommands = 256;
  static constexpr std::uint32_t kAdvanceBudget = 1u << 16;

  explicit Interpreter(BrickState& state) : state_(state) {}

  VirtualTime now() const { return now_; }
  // Runs everything due up to `target` and moves the clock there. Returns false when the budget
  // ran out first; the clock then stands at the instant reached and nextDue() is at or before it.
  // A target in the past changes nothing: the clock never goes back.
  bool advanceTo(VirtualTime target);
  // When a task is due next, or nothing when no task runs.
  std::optional<VirtualTime> nextDue() const;

  // Starts `task` from its first command at the current instant, restarting it if it runs.
  void start(int task, std::shared_ptr<const TaskCode> code);
  void stop(int task);
  void stopAll();
  bool running(int task) const { return tasks_[static_cast<std::size_t>(task)].code != nullptr; }
  // Bit t set while task t runs.
  std::uint16_t runningMask() const;

  // The command `task` is at: while it waits, the delay it waits in; otherwise the next command
  // it runs. Nothing while it does not run.
  std::optional<std::size_t> position(int task) const;
  const TaskCode* code(int task) const { return tasks_[static_cast<std::size_t>(task)].code.get(); }

  const BlockMarks& marks(int task) const { return tasks_[static_cast<std::size_t>(task)].marks; }

  // All commands run since the brick started, for measuring.
  std::uint64_t commandsRun() const { return commandsRun_; }

 private:
  struct Run {
    std::shared_ptr<const TaskCode> code;  // null while the task does not run
    std::size_t pc = 0;
    VirtualTime due{};
    std::uint32_t usedAtDue = 0;         // commands of the slice already run at `due`
    bool waiting = false;                // stopped in a delay, not at the end of a slice
    std::vector<std::int32_t> counters;  // one per REPEAT block of the task
    BlockMarks marks;
  };

  std::uint32_t runSlice(Run& run, std::uint32_t limit);

  BrickState& state_;
  VirtualTime now_{};
  std::array<Run, kTaskCount> tasks_{};
  std::uint64_t commandsRun_ = 0;
};

}  // namespace kel::sim
