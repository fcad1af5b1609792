#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/brick_revisions.h"
#include "engine/brick_state.h"
#include "engine/change_log.h"
#include "engine/change_sinks.h"
#include "engine/debug_session.h"
#include "engine/history.h"
#include "engine/interpreter.h"
#include "engine/limits.h"
#include "engine/task_code.h"

namespace kel::sim {

// Told after each of the brick's public operations that changed or may have changed something;
// never in the middle of one, so a listener may call the brick again. It is called from a
// destructor and must not throw.
class BrickListener {
 public:
  virtual void brickChanged() = 0;

 protected:
  ~BrickListener() = default;
};

// The simulated brick: a thin shell that owns one BrickState and tells of its changes, through
// its revisions, its listener (the control), the log of changes the control reports as events,
// the history it records into and the watcher of task ends. The control checks every argument
// before it gets here; what a person or a test does to the brick (power, sensors, time) comes
// here directly. While a DebugSession holds it, the session decides how it runs, and every change
// from outside reaches the session too.
class Brick {
 public:
  Brick() = default;
  // A brick that goes on from `state`, as another brick stood at some moment.
  explicit Brick(BrickState state) : state_(std::move(state)) {}
  Brick(const Brick&) = delete;
  Brick& operator=(const Brick&) = delete;

  // The whole brick as a value, to copy, compare or go on from.
  const BrickState& state() const { return state_; }
  const BrickRevisions& revisions() const { return sinks_.revisions; }

  VirtualTime now() const { return state_.now(); }
  // See Interpreter::advanceTo: false when the command budget ran out before `target`. While a
  // debugger holds the brick, see DebugSession::advance.
  bool advanceTo(VirtualTime target);
  bool advanceBy(VirtualTime step) { return advanceTo(now() + step); }
  std::optional<VirtualTime> nextDue() const { return state_.nextDue(); }
  std::uint64_t commandsRun() const { return state_.commandsRun(); }

  // Switching off stops every task and every output; programs, variables, sensor setup and the
  // outputs' directions are kept.
  bool powered() const { return state_.powered(); }
  void switchPower(bool on);
  bool linkOpen() const { return state_.linkOpen(); }
  void setLinkOpen(bool open);
  // The brick can answer the control: it is on and the link is open.
  bool answers() const { return powered() && linkOpen(); }

  // The surroundings a person changes; an input outside 0..2 throws BrickError.
  void pressTouch(int input, bool pressed);
  void setLightLevel(int input, int percent);
  void setRawLevel(int input, int level);

  // What the reset button on the brick does: every task stops and every output goes off; the
  // programs, variables, sensor setup and directions stay.
  void reset();
  // What a program's stop does: every task stops; the outputs stay as the tasks left them.
  void stopTasks();

  OutputState output(int index) const { return state_.output(index); }
  std::int16_t inputValue(int index) const { return state_.input(index).value(); }
  std::int16_t variable(int index) const { return state_.variable(index); }

  // The commands below are the brick's answers to the control: while it is off, each throws
  // BrickError(noAnswer()) and changes nothing.

  // A direct command (outputs, variables, sensors), carried out at once.
  void execute(const Instruction& command);

  int selectedProgram() const { return state_.selectedProgram(); }
  // Selecting another program stops the tasks of the one before.
  void selectProgram(int program);
  bool downloaded(int program, int task) const {
    return static_cast<bool>(state_.taskCode(program, task));
  }
  // Stores `code` as `task` of the selected program, stopping that task if it runs. Returns
  // kDownloadDone, or kDownloadTooLong (keeping the old task) when it does not fit.
  std::int16_t download(int task, TaskCode code);
  // Starts (or restarts) `task` of the selected program and runs it up to its first wait.
  // Throws BrickError when that task was never downloaded.
  void startTask(int task);
  bool taskRunning(int task) const { return state_.taskRunning(task); }
  // Stops `task` of the selected program, as the brick's own stop does for one task: its outputs
  // stay as it leaves them. A task that does not run stays as it is.
  void stopTask(int task);
  // When the latest run began (see BrickState::runStarted).
  VirtualTime runStarted() const { return state_.runStarted(); }
  // The task as stored (null when never downloaded), and the command a running task is at.
  const std::shared_ptr<const TaskCode>& taskCode(int program, int task) const {
    return state_.taskCode(program, task).shared();
  }
  std::optional<std::size_t> taskPosition(int task) const { return state_.task(task).position(); }
  // What the task's blocks did on its latest run (see BlockMarks).
  const BlockMarks& taskMarks(int task) const { return state_.task(task).marks; }
  std::uint16_t runningTasks() const { return state_.runningTasks(); }

  // One listener (the control); while there is one, changes are logged for it to take.
  void setListener(BrickListener* listener);
  std::vector<Change> takeChanges() { return sinks_.log.take(); }
  // The history the outputs' and readings' changes and the resets go to, from now on; null:
  // none. It must have been started from the brick as it stands.
  void setHistory(History* history);
  // Who hears of each task that runs to its end (see TaskEndWatcher); null detaches it.
  void setTaskEndWatcher(TaskEndWatcher* watcher);

  // The debugger holding the brick, or null.
  DebugSession* debugSession() { return debug_; }
  const DebugSession* debugSession() const { return debug_; }

 private:
  friend class DebugSession;
  // Tells the listener when the outermost operation ends.
  class Operation {
   public:
    explicit Operation(Brick& brick) : brick_(brick) { ++brick_.depth_; }
    ~Operation() {
      if (--brick_.depth_ == 0 && brick_.listener_) brick_.listener_->brickChanged();
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

   private:
    Brick& brick_;
  };
  void requirePower() const;
  // A change from outside (a call, a person's hand, the reset) made by `edit` on the state and
  // its sinks. A debugger holding the brick hears of it round it, and only when it changes
  // something, so that a call that changes nothing (a second OpenLink) is no change of the run.
  template <class Edit>
  void change(const Edit& edit);

  BrickState state_;
  ChangeSinks sinks_;
  BrickListener* listener_ = nullptr;
  DebugSession* debug_ = nullptr;
  int depth_ = 0;
};

template <class Edit>
void Brick::change(const Edit& edit) {
  if (!debug_) {
    edit(state_, sinks_);
    return;
  }
  BrickState trial = state_;
  ChangeSinks scratch;
  edit(trial, scratch);
  if (trial == state_) return;
  debug_->beforeChange();
  edit(state_, sinks_);
  debug_->afterChange();
}

}  // namespace kel::sim
