#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/change_sinks.h"
#include "engine/limits.h"
#include "engine/operand.h"
#include "engine/output_list.h"
#include "engine/sensor.h"
#include "engine/signals.h"
#include "engine/task_code.h"
#include "engine/task_run.h"
#include "engine/virtual_time.h"

namespace kel::sim {

// An output keeps its direction while it is off.
struct OutputState {
  bool on = false;
  bool forward = true;
  friend constexpr bool operator==(OutputState, OutputState) = default;
};

// Everything that decides the brick's future, as a plain value: its clock, its outputs, its
// inputs with what they see, its variables, where every task of the selected program stands, the
// five program slots with their tasks, which program is selected, the power switch and the link.
// Copies share the stored tasks, which never change. It holds no reference and tells nobody of
// its changes: each edit tells the sinks it is handed, and the interpreter runs its tasks.
class BrickState {
 public:
  VirtualTime now() const { return now_; }
  // All commands run since the brick started, for measuring.
  std::uint64_t commandsRun() const { return commandsRun_; }

  OutputState output(int index) const {
    const auto bit = static_cast<OutputMask>(1u << index);
    return {(on_ & bit) != 0, (forward_ & bit) != 0};
  }
  const Input& input(int index) const { return inputs_[static_cast<std::size_t>(index)]; }
  std::int16_t variable(int index) const { return variables_[static_cast<std::size_t>(index)]; }
  std::int16_t value(Operand operand) const {
    switch (operand.kind) {
      case OperandKind::variable:
        return variable(operand.number);
      case OperandKind::constant:
        return operand.number;
      case OperandKind::sensor:
        return input(operand.number).value();
    }
    return 0;
  }

  const TaskRun& task(int task) const { return tasks_[static_cast<std::size_t>(task)]; }
  bool taskRunning(int task) const { return this->task(task).running(); }
  // Bit t set while task t runs.
  std::uint16_t runningTasks() const;
  // When a task is due next, or nothing when no task runs.
  std::optional<VirtualTime> nextDue() const;
  // When the latest run began: a task started while none ran (0 before any).
  VirtualTime runStarted() const { return runStarted_; }

  // The task as stored; null when it was never downloaded.
  const SharedTaskCode& taskCode(int program, int task) const {
    return programs_[static_cast<std::size_t>(program)][static_cast<std::size_t>(task)];
  }
  int selectedProgram() const { return selected_; }
  // How many downloads the brick has taken, counted from 1 again after 32767.
  std::int16_t downloads() const { return downloads_; }
  bool powered() const { return powered_; }
  bool linkOpen() const { return linkOpen_; }

  // The outputs and variables; each change goes to `sinks`.
  void switchOutputs(OutputMask outputs, bool on, ChangeSinks& sinks);
  void setDirection(OutputMask outputs, bool forward, ChangeSinks& sinks);
  void setVariable(int index, std::int16_t value, ChangeSinks& sinks);
  // Adds with the sum clamped to -32768..32767, so a counter never wraps to the other sign.
  void addToVariable(int index, std::int16_t amount, ChangeSinks& sinks);

  // The inputs and what they see; an index outside 0..2 is the caller's to refuse.
  void setupSensor(int index, SensorKind kind, ChangeSinks& sinks);
  void setupSensorMode(int index, SensorMode mode, std::uint8_t slope, ChangeSinks& sinks);
  void setPressed(int index, bool pressed, ChangeSinks& sinks);
  void setLightLevel(int index, int percent, ChangeSinks& sinks);
  void setRawLevel(int index, int level, ChangeSinks& sinks);

  // Carries out a command that is not about the flow of a task (outputs, variables, sensors).
  void apply(const Instruction& command, ChangeSinks& sinks);

  // The program store: selecting (true when it is another program than before), storing a task
  // in the selected program, counting a download.
  bool selectProgram(int program, ChangeSinks& sinks);
  void store(int task, SharedTaskCode code, ChangeSinks& sinks);
  std::int16_t countDownload();

  void setPowered(bool on, ChangeSinks& sinks);
  void setLinkOpen(bool open, ChangeSinks& sinks);

  // What the timeline shows of the brick now: each output's on/off and direction, each reading.
  SignalValues signalValues() const;
  // What a copy of the state takes on the heap besides itself (the tasks' counters and marks;
  // the programs are shared), for whoever keeps many copies.
  std::size_t heapBytes() const;

  friend bool operator==(const BrickState&, const BrickState&) = default;

 private:
  friend class Interpreter;

  template <class Edit>
  void editInput(int index, ChangeSinks& sinks, Edit edit);

  VirtualTime now_{};
  VirtualTime runStarted_{};
  std::uint64_t commandsRun_ = 0;
  OutputMask on_ = 0;
  OutputMask forward_ = kAllOutputs;
  std::array<Input, kInputCount> inputs_{};
  std::array<std::int16_t, kVariableCount> variables_{};
  std::array<TaskRun, kTaskCount> tasks_{};
  std::array<std::array<SharedTaskCode, kTaskCount>, kProgramCount> programs_{};
  std::int16_t downloads_ = 0;
  std::uint8_t selected_ = 0;
  bool powered_ = true;
  bool linkOpen_ = false;
};

// The edits a task makes most often, where the interpreter can see them whole.

[[gnu::always_inline]] inline void BrickState::switchOutputs(OutputMask outputs, bool on,
                                                             ChangeSinks& sinks) {
  const auto changed = static_cast<OutputMask>((on ? ~on_ : on_) & outputs & kAllOutputs);
  if (changed == 0) return;
  on_ = static_cast<OutputMask>(on_ ^ changed);
  for (int i = 0; i < kOutputCount; ++i) {
    if (changed & (1u << i)) sinks.powerChanged(now_, i, on);
  }
}

inline void BrickState::setDirection(OutputMask outputs, bool forward, ChangeSinks& sinks) {
  const auto changed =
      static_cast<OutputMask>((forward ? ~forward_ : forward_) & outputs & kAllOutputs);
  if (changed == 0) return;
  forward_ = static_cast<OutputMask>(forward_ ^ changed);
  for (int i = 0; i < kOutputCount; ++i) {
    if (changed & (1u << i)) sinks.directionChanged(now_, i, forward);
  }
}

inline void BrickState::setVariable(int index, std::int16_t value, ChangeSinks& sinks) {
  auto& slot = variables_[static_cast<std::size_t>(index)];
  if (slot == value) return;
  slot = value;
  sinks.variableChanged(index, value);
}

}  // namespace kel::sim
