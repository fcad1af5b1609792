#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/brick.h"
#include "engine/input_changes.h"
#include "simulator/brick_runtime.h"

namespace kel::panel {

// One task of the selected program as the panel lists it.
struct TaskListing {
  int task = 0;
  std::shared_ptr<const sim::TaskCode> code;  // keeps the listing alive while a view holds it
  std::optional<std::size_t> currentLine;     // the line a running task is at
  bool running = false;
  sim::BlockMarks marks;  // of the latest run of this code; empty when it has not run
};

struct VariableValue {
  int index = 0;
  std::int16_t value = 0;
  friend bool operator==(VariableValue, VariableValue) = default;
};

// The selected program's tasks and the variables they use, with their values now.
struct ProgramView {
  int program = 0;
  std::vector<TaskListing> tasks;
  std::vector<VariableValue> variables;
};

// A task that ran to its end with outputs still on: the brick keeps driving them.
struct TaskEndNote {
  sim::VirtualTime at{};
  int task = 0;
  sim::OutputMask leftOn = 0;
  std::weak_ptr<const sim::TaskCode> code;  // the task as it ran; a new download replaces it
  // "Task 0 ended at 10.000 s and left output B on."
  std::string text() const;
};

// What a person can do to an input by hand, by the kind of sensor set up on it.
enum class HandControl : std::uint8_t {
  touch,  // a press-and-hold button and a "held" toggle
  light,  // a level of 0 to 100 %
  raw,    // a raw level of 0 to 1023
};
HandControl handControlFor(sim::SensorKind kind);

// What the brick's panel adds to the control's runtime: the sensors by hand, the notes about tasks
// that ended with outputs on and the listing of the selected program. The clock, the trace and
// the history are the runtime's; the panel reads them there. Only one model may watch a runtime's
// task ends at a time.
class PanelModel final : private sim::BrickRuntime::TaskEndWatcher {
 public:
  static constexpr std::size_t kNoteCapacity = 8;
  // What a person did by hand that the model keeps, the latest: more than a class's hour at the
  // panel.
  static constexpr std::size_t kHandChangeCapacity = 65536;

  // The open panel: told by the control itself once after each change that moved anything the
  // panel shows, so that a person's change reaches the panel without passing the model again.
  using Observer = sim::BrickRuntime::Observer;

  explicit PanelModel(sim::BrickRuntime& runtime);
  ~PanelModel();
  PanelModel(const PanelModel&) = delete;
  PanelModel& operator=(const PanelModel&) = delete;

  sim::BrickRuntime& runtime() { return runtime_; }
  const sim::BrickRuntime& runtime() const { return runtime_; }
  sim::Brick& brick() { return runtime_.brick(); }
  const sim::Brick& brick() const { return runtime_.brick(); }
  // Newest first, and only those of the tasks as they are stored now: a new download of a task,
  // or another program selected, leaves the notes of earlier runs behind.
  const std::deque<TaskEndNote>& endNotes() const;
  ProgramView program() const;

  // One observer; null detaches it.
  void setObserver(Observer* observer);

  HandControl handControl(int input) const;
  // The press-and-hold button and the "held" toggle of a touch (or none) input: the contact is
  // closed while either holds it.
  void holdButton(int input, bool down);
  void setHeld(int input, bool held);
  bool held(int input) const { return held_[checked(input)]; }
  void setLight(int input, int percent);
  void setRaw(int input, int level);
  // The level slider of an input: a light level for a light input, a raw level otherwise.
  void setLevel(int input, int value);
  // Stops every task and output; the programs stay (see Brick::reset). The notes of outputs left
  // on go with them: none is on any more.
  void reset();
  // Starts `task` of the selected program, or stops it, as RunTask and the brick's stop of one
  // task do; a task never downloaded throws BrickError.
  void runTask(int task) { brick().startTask(task); }
  void stopTask(int task) { brick().stopTask(task); }

  // What a person did to the inputs by hand, each change at its time on the brick's clock.
  const std::deque<sim::InputChange>& handChanges() const { return handChanges_; }
  // The same as an inputs file for `kelmora --run --inputs`, which starts its tasks at 0 ms:
  // the times count from the start of the latest run (see Brick::runStarted), and what was done
  // before it is done at 0 ms, in its order, so that the run meets the inputs as it met them.
  std::string inputsFile() const;

 private:
  void taskEnded(int task) override;
  static std::size_t checked(int input);
  void pressFromHand(int input);
  void note(sim::InputSignal signal, int input, int value);
  void forgetEarlierRuns() const;

  sim::BrickRuntime& runtime_;
  mutable std::deque<TaskEndNote> notes_;  // earlier runs' notes go as they are looked at
  std::array<bool, sim::kInputCount> buttonDown_{};
  std::array<bool, sim::kInputCount> held_{};
  std::deque<sim::InputChange> handChanges_;
  Observer* observer_ = nullptr;
};

}  // namespace kel::panel
