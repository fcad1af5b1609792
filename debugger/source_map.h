#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "language/brick_codes.h"
#include "language/compile.h"

namespace kel::debugger {

// A task's call of its download, as the brick counts them (from 1 after OpenTaskBlock): what
// each of the task's commands knows of where it came from.
struct TaskCall {
  int task = 0;
  int call = 0;
  friend bool operator==(const TaskCall&, const TaskCall&) = default;
};

// Where the commands of a downloaded program text came from: for each task, the text's line of
// each call of its download, and which lines run something on the brick (a command or a block's
// heading; not a heading of a program or task, an else, a comment, a blank or `nothing`).
class SourceMap {
 public:
  SourceMap() = default;
  // The map of a sound text's calls; an empty one for a faulty text.
  explicit SourceMap(const language::Compiled& compiled);

  // The line call `call` of `task` came from; 0 when there is none.
  int line(int task, int call) const;
  // The calls a line became, in every task (a block's heading also made the call that closes
  // the block, where the brick decides each pass of a REPEAT).
  std::vector<TaskCall> callsOn(int line) const;
  // The first line at or after `line` that runs; 0 when no line from there on does.
  int lineThatRuns(int line) const;
  bool runs(int line) const { return running_.contains(line); }

 private:
  std::array<std::vector<int>, language::codes::kTaskCount> lines_;  // by task and call - 1
  std::set<int> running_;
};

// Whether a call runs something in a task (see SourceMap).
bool callRuns(decltype(language::Call::op) op);

}  // namespace kel::debugger
