#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/brick_state.h"
#include "engine/moment.h"
#include "engine/task_code.h"

namespace kel::sim {

// What a watched run looks at besides running the tasks: the commands a debugger may stop
// before, and the ends of tasks. The interpreter asks only about the commands the watch marked,
// so that a run with nothing to stop at goes nearly as fast as one without a watch.
class Watch {
 public:
  // The commands of `task` (running `code`) the watch looks at, a bit each (bit i of word
  // i / 64 for command i); empty: none. Asked once for every stretch a task runs at one instant.
  virtual std::span<const std::uint64_t> marked(int task, const TaskCode& code) = 0;
  // `task` is about to run its command `at`, a marked one, at `moment`; the state is the brick's
  // but for where that task stands. True pauses the run before that command.
  virtual bool before(const BrickState& state, int task, std::size_t at, Moment moment) = 0;
  // `task` ran past its last command at `moment`. True pauses the run right after.
  virtual bool ended(const BrickState& state, int task, Moment moment) = 0;

 protected:
  ~Watch() = default;
};

// Whether bit `at` is set in `bits`.
inline bool marks(std::span<const std::uint64_t> bits, std::size_t at) {
  const std::size_t word = at / 64;
  return word < bits.size() && ((bits[word] >> (at % 64)) & 1u) != 0;
}

}  // namespace kel::sim
