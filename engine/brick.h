#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/brick_state.h"
#include "engine/change_log.h"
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

// The simulated brick: its state, its five program slots of ten tasks, the interpreter with the
// one virtual clock, its power switch and the link's end on the control's side. The control
// checks every argument before it gets here; what a person or a test does to the brick (power,
// sensors, time) comes here directly.
class Brick {
 public:
  Brick();
  Brick(const Brick&) = delete;
  Brick& operator=(const Brick&) = delete;

  VirtualTime now() const { return interpreter_.now(); }
  // See Interpreter::advanceTo: false when the command budget ran out before `target`.
  bool advanceTo(VirtualTime target);
  bool advanceBy(VirtualTime step) { return advanceTo(now() + step); }
  std::optional<VirtualTime> nextDue() const { return interpreter_.nextDue(); }
  std::uint64_t commandsRun() const { return interpreter_.commandsRun(); }

  // Switching off stops every task and every output; programs, variables, sensor setup and the
  // outputs' directions are kept.
  bool powered() const { return powered_; }
  void switchPower(bool on);
  bool linkOpen() const { return linkOpen_; }
  void setLinkOpen(bool open);
  // The brick can answer the control: it is on and the link is open.
  bool answers() const { return powered_ && linkOpen_; }

  // The surroundings a person changes; an input outside 0..2 throws BrickError.
  void pressTouch(int input, bool pressed);
  void setLightLevel(int input, int percent);
  void setRawLevel(int input, int level);

  // What the reset button on the brick does: every task stops and every output goes off; the
  // programs, variables, sensor setup and directions stay.
  void reset();

  const BrickState& state() const { return state_; }
  OutputState output(int index) const { return state_.output(index); }
  std::int16_t inputValue(int index) const { return state_.input(index).value(); }
  std::int16_t variable(int index) const { return state_.variable(index); }

  // The commands below are the brick's answers to the control: while it is off, each throws
  // BrickError(noAnswer()) and changes nothing.

  // A direct command (outputs, variables, sensors), carried out at once.
  void execute(const Instruction& command);

  int selectedProgram() const { return selected_; }
  // Selecting another program stops the tasks of the one before.
  void selectProgram(int program);
  bool downloaded(int program, int task) const;
  // Stores `code` as `task` of the selected program, stopping that task if it runs. Returns
  // kDownloadDone, or kDownloadTooLong (keeping the old task) when it does not fit.
  std::int16_t download(int task, TaskCode code);
  // Starts (or restarts) `task` of the selected program and runs it up to its first wait.
  // Throws BrickError when that task was never downloaded.
  void startTask(int task);
  bool taskRunning(int task) const { return interpreter_.running(task); }
  // The task as stored (null when never downloaded), and the command a running task is at.
  std::shared_ptr<const TaskCode> taskCode(int program, int task) const {
    return programs_[static_cast<std::size_t>(program)][static_cast<std::size_t>(task)];
  }
  std::optional<std::size_t> taskPosition(int task) const { return interpreter_.position(task); }
  // What the task's blocks did on its latest run (see BlockMarks).
  const BlockMarks& taskMarks(int task) const { return interpreter_.marks(task); }
  std::uint16_t runningTasks() const { return interpreter_.runningMask(); }

  // One listener (the control); while there is one, changes are logged for it to take.
  void setListener(BrickListener* listener);
  std::vector<Change> takeChanges() { return state_.changes().take(); }
  // One watcher of the changes a timeline shows (see StateWatcher); null detaches it.
  void setWatcher(StateWatcher* watcher) { state_.setWatcher(watcher); }

 private:
  class Operation;  // tells the listener when the outermost operation ends
  void requirePower() const;

  BrickState state_;
  Interpreter interpreter_{state_};
  std::array<std::array<std::shared_ptr<const TaskCode>, kTaskCount>, kProgramCount> programs_{};
  int selected_ = 0;
  bool powered_ = true;
  bool linkOpen_ = false;
  std::int16_t downloads_ = 0;
  BrickListener* listener_ = nullptr;
  int depth_ = 0;
};

}  // namespace kel::sim
