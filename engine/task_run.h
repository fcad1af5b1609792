#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/task_code.h"
#include "engine/virtual_time.h"

namespace kel::sim {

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
  SharedTaskCode code;                  // the task they belong to; null before any run
  std::vector<RepeatProgress> repeats;  // by repeat counter
  std::vector<TestOutcome> tests;       // by test
  friend bool operator==(const BlockMarks&, const BlockMarks&) = default;
};

// Where one task of the selected program stands. While the task does not run, everything but
// its marks is as a task that never ran has it, so that two states that go on alike are equal.
struct TaskRun {
  SharedTaskCode code;  // null while the task does not run
  std::uint16_t pc = 0;
  bool waiting = false;                // stopped in a delay, not at the end of a slice
  std::uint32_t usedAtDue = 0;         // commands of the slice already run at `due`
  VirtualTime due{};                   // when it runs next
  std::vector<std::int32_t> counters;  // one per REPEAT block of the task
  BlockMarks marks;

  bool running() const { return static_cast<bool>(code); }
  // The command the task is at: while it waits, the delay it waits in; otherwise the next
  // command it runs. Nothing while it does not run.
  std::optional<std::size_t> position() const {
    if (!code) return std::nullopt;
    return waiting ? pc - 1u : pc;
  }
  friend bool operator==(const TaskRun&, const TaskRun&) = default;
};

}  // namespace kel::sim
