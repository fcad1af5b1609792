#pragma once

#include <cstdint>

#include "engine/brick_state.h"
#include "engine/change_sinks.h"
#include "engine/task_code.h"
#include "engine/virtual_time.h"
#include "engine/watch.h"

namespace kel::sim {

// Runs the tasks of the selected program on the brick state it is handed, in virtual time; it
// keeps nothing of its own. Commands take no time; a task runs until it waits or ends. Two bounds
// keep a task that loops without waiting from hanging its caller: a task runs at most
// kSliceCommands commands at one instant and then goes on a millisecond later, and one advance
// runs at most its budget of commands and then returns early. Tasks due at the same instant run in
// the order of their numbers, and a task cut off by the budget goes on where it stopped, so a run
// is the same however a caller splits it into advances, down to a single command.
class Interpreter {
 public:
  static constexpr std::uint32_t kSliceCommands = 256;
  static constexpr std::uint32_t kAdvanceBudget = 1u << 16;

  // Runs everything due up to `target` and moves the clock there. Returns false when `budget`
  // commands ran out first; the clock then stands at the instant reached and nextDue() is at or
  // before it. A target in the past changes nothing: the clock never goes back.
  static bool advanceTo(BrickState& state, VirtualTime target, ChangeSinks& sinks,
                        std::uint32_t budget = kAdvanceBudget);

  // How a watched advance ended.
  enum class Advanced : std::uint8_t {
    done,       // everything due up to the target ran; the clock stands there
    budgetOut,  // as advanceTo's false
    paused,     // the watch paused it: the clock stands at the moment it paused
  };
  // The same run as advanceTo, command for command, with `watch` told before each command it
  // marked and of each task's end; it pauses the run where the watch says so.
  static Advanced advanceWatched(BrickState& state, VirtualTime target, ChangeSinks& sinks,
                                 Watch& watch, std::uint32_t budget = kAdvanceBudget);

  // Starts `task` of the selected program from its first command at the current instant,
  // restarting it if it runs; the task must have been downloaded.
  static void start(BrickState& state, int task, ChangeSinks& sinks);
  // Stops `task` (its marks go too) or every task.
  static void stop(BrickState& state, int task, ChangeSinks& sinks);
  static void stopAll(BrickState& state, ChangeSinks& sinks);

 private:
  struct Unwatched;
  struct Watched;
  template <class Watching>
  static Advanced advance(BrickState& state, VirtualTime target, ChangeSinks& sinks,
                          Watching& watch, std::uint32_t budget);
  template <class Watching>
  static std::uint32_t runSlice(BrickState& state, int task, std::uint32_t limit,
                                ChangeSinks& sinks, Watching& watch, bool& paused);
};

}  // namespace kel::sim
