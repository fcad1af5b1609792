/*
 * Keeps the outputs, inputs and variables and reports their changes as they happen. apply() hands
 * a command to the matching setter, and a setter that finds nothing different reports nothing.
 * Input readings go to the change log and the watcher, variables to the log alone, outputs to the
 * watcher alone. Input and variable indices are not checked here, so callers must pass them in
 * range.
 */
#include "engine/brick_state.h"

#include <algorithm>

namespace kel::sim {

void BrickState::switchOutputs(OutputMask outputs, bool on) {
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    // Bit i of the mask stands for output i: mask 5 selects outputs 0 and 2, and if 0 is already
    // on, switching on reports 2 alone.
    if (!(outputs & (1u << i)) || outputs_[i].on == on) continue;
    outputs_[i].on = on;
    if (watcher_) watcher_->outputChanged(static_cast<int>(i), outputs_[i]);
  }
}

void BrickState::setDirection(OutputMask outputs, bool forward) {
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    if (!(outputs & (1u << i)) || outputs_[i].forward == forward) continue;
    outputs_[i].forward = forward;
    if (watcher_) watcher_->outputChanged(static_cast<int>(i), outputs_[i]);
  }
}

void BrickState::setVariable(int index, std::int16_t value) {
  auto& slot = variables_[static_cast<std::size_t>(index)];
  if (slot == value) return;
  slot = value;
  changes_.variable(index, value);
}

void BrickState::addToVariable(int index, std::int16_t amount) {
  // The sum is formed as an int, so 32767 + 1 reaches the clamp as 32768 and is stored as 32767
  // instead of wrapping.
  const int sum = variable(index) + amount;
  setVariable(index, static_cast<std::int16_t>(std::clamp(sum, INT16_MIN, INT16_MAX)));
}

// Compares the reading before and after the edit, because a change to the sensor's setup or
// surroundings need not alter the value it reads. Every input setter goes through here so that
// none can miss a report.
template <class Edit>
void BrickState::editInput(int index, Edit edit) {
  Input& input = inputs_[static_cast<std::size_t>(index)];
  const std::int16_t before = input.value();
  edit(input);
  const std::int16_t after = input.value();
  if (after == before) return;
  changes_.input(index, after);
  if (watcher_) watcher_->readingChanged(index, after);
}

void BrickState::setupSensor(int index, SensorKind kind) {
  editInput(index, [&](Input& input) { input.setKind(kind); });
}

void BrickState::setupSensorMode(int index, SensorMode mode, std::uint8_t slope) {
  editInput(index, [&](Input& input) { input.setMode(mode, slope); });
}

void BrickState::setPressed(int index, bool pressed) {
  editInput(index, [&](Input& input) { input.setPressed(pressed); });
}

void BrickState::setLightLevel(int index, int percent) {
  editInput(index, [&](Input& input) { input.setLightLevel(percent); });
}

void BrickState::setRawLevel(int index, int level) {
  editInput(index, [&](Input& input) { input.setRawLevel(level); });
}

void BrickState::apply(const Instruction& command) {
  switch (command.op) {
    case Opcode::switchOn:
      // For the four output commands index holds a mask of outputs; for the others it is the
      // number of one variable or input.
      switchOutputs(command.index, true);
      break;
    case Opcode::switchOff:
      switchOutputs(command.index, false);
      break;
    case Opcode::setForward:
      setDirection(command.index, true);
      break;
    case Opcode::setReverse:
      setDirection(command.index, false);
      break;
    case Opcode::setVariable:
      // The operand is resolved when the command runs, so a variable or sensor operand gives its
      // value at that moment.
      setVariable(command.index, value(command.value));
      break;
    case Opcode::addToVariable:
      addToVariable(command.index, value(command.value));
      break;
    case Opcode::setupSensor:
      setupSensor(command.index, static_cast<SensorKind>(command.code));
      break;
    case Opcode::setupSensorMode:
      setupSensorMode(command.index, static_cast<SensorMode>(command.code), command.slope);
      break;
    case Opcode::delay:
    case Opcode::jumpUnless:
    case Opcode::jump:
    case Opcode::repeatStart:
    case Opcode::repeatNext:
      break;  // the flow of a task is the interpreter's
  }
}

}  // namespace kel::sim
