#pragma once

#include <array>
#include <cstdint>

#include "engine/change_log.h"
#include "engine/limits.h"
#include "engine/operand.h"
#include "engine/output_list.h"
#include "engine/sensor.h"
#include "engine/task_code.h"

namespace kel::sim {

// An output keeps its direction while it is off.
struct OutputState {
  bool on = false;
  bool forward = true;
  friend constexpr bool operator==(OutputState, OutputState) = default;
};

// Told of every change a timeline shows, as it happens, so that each has its own instant even
// inside one long advance of the clock. Called in the middle of the brick's work: it must neither
// throw nor call the brick back.
class StateWatcher {
 public:
  virtual void outputChanged(int output, OutputState state) = 0;
  virtual void readingChanged(int input, std::int16_t value) = 0;
  // A task ran past its last command (not stopped from outside).
  virtual void taskEnded(int task) = 0;
  // The brick's reset stopped every task, after its outputs went off.
  virtual void brickReset() = 0;

 protected:
  ~StateWatcher() = default;
};

// What the brick holds besides its programs: outputs, inputs with their surroundings, variables.
// Every change of an input's reading or a variable goes to the change log.
class BrickState {
 public:
  OutputState output(int index) const { return outputs_[static_cast<std::size_t>(index)]; }
  const Input& input(int index) const { return inputs_[static_cast<std::size_t>(index)]; }
  std::int16_t variable(int index) const { return variables_[static_cast<std::size_t>(index)]; }

  void switchOutputs(OutputMask outputs, bool on);
  void setDirection(OutputMask outputs, bool forward);
  void setVariable(int index, std::int16_t value);
  // Adds with the sum clamped to -32768..32767, so a counter never wraps to the other sign.
  void addToVariable(int index, std::int16_t amount);

  void setupSensor(int index, SensorKind kind);
  void setupSensorMode(int index, SensorMode mode, std::uint8_t slope);
  void setPressed(int index, bool pressed);
  void setLightLevel(int index, int percent);
  void setRawLevel(int index, int level);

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

  // Carries out a command that is not about the flow of a task (outputs, variables, sensors).
  void apply(const Instruction& command);

  ChangeLog& changes() { return changes_; }

  void setWatcher(StateWatcher* watcher) { watcher_ = watcher; }
  void resetDone() {
    if (watcher_) watcher_->brickReset();
  }
  void taskEnded(int task) {
    if (watcher_) watcher_->taskEnded(task);
  }

 private:
  template <class Edit>
  void editInput(int index, Edit edit);

  std::array<OutputState, kOutputCount> outputs_{};
  std::array<Input, kInputCount> inputs_{};
  std::array<std::int16_t, kVariableCount> variables_{};
  ChangeLog changes_;
  StateWatcher* watcher_ = nullptr;
};

}  // namespace kel::sim
