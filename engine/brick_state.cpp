#include "engine/brick_state.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kel::sim {

std::uint16_t BrickState::runningTasks() const {
  std::uint16_t mask = 0;
  for (int task = 0; task < kTaskCount; ++task) {
    if (taskRunning(task)) mask = static_cast<std::uint16_t>(mask | (1u << task));
  }
  return mask;
}

std::optional<VirtualTime> BrickState::nextDue() const {
  std::optional<VirtualTime> due;
  for (const TaskRun& run : tasks_) {
    if (run.code && (!due || run.due < *due)) due = run.due;
  }
  return due;
}

SignalValues BrickState::signalValues() const {
  SignalValues values{};
  for (int i = 0; i < kOutputCount; ++i) {
    values[static_cast<std::size_t>(powerSignal(i))] = output(i).on ? 1 : 0;
    values[static_cast<std::size_t>(directionSignal(i))] = output(i).forward ? 1 : 0;
  }
  for (int i = 0; i < kInputCount; ++i) {
    values[static_cast<std::size_t>(readingSignal(i))] = input(i).value();
  }
  return values;
}

namespace {

// A vector's block as the allocator hands it out: its bytes rounded up to 16, and 16 more.
template <class T>
std::size_t blockBytes(const std::vector<T>& items) {
  if (items.empty()) return 0;
  return (items.size() * sizeof(T) + 15) / 16 * 16 + 16;
}

}  // namespace

std::size_t BrickState::heapBytes() const {
  std::size_t bytes = 0;
  for (const TaskRun& run : tasks_) {
    bytes += blockBytes(run.counters) + blockBytes(run.marks.repeats) + blockBytes(run.marks.tests);
  }
  return bytes;
}

void BrickState::addToVariable(int index, std::int16_t amount, ChangeSinks& sinks) {
  const int sum = variable(index) + amount;
  setVariable(index, static_cast<std::int16_t>(std::clamp(sum, INT16_MIN, INT16_MAX)), sinks);
}

template <class Edit>
void BrickState::editInput(int index, ChangeSinks& sinks, Edit edit) {
  Input& input = inputs_[static_cast<std::size_t>(index)];
  const Input before = input;
  edit(input);
  if (input == before) return;
  sinks.inputChanged();
  const std::int16_t after = input.value();
  if (after != before.value()) sinks.readingChanged(now_, index, after);
}

void BrickState::setupSensor(int index, SensorKind kind, ChangeSinks& sinks) {
  editInput(index, sinks, [&](Input& input) { input.setKind(kind); });
}

void BrickState::setupSensorMode(int index, SensorMode mode, std::uint8_t slope,
                                 ChangeSinks& sinks) {
  editInput(index, sinks, [&](Input& input) { input.setMode(mode, slope); });
}

void BrickState::setPressed(int index, bool pressed, ChangeSinks& sinks) {
  editInput(index, sinks, [&](Input& input) { input.setPressed(pressed); });
}

void BrickState::setLightLevel(int index, int percent, ChangeSinks& sinks) {
  editInput(index, sinks, [&](Input& input) { input.setLightLevel(percent); });
}

void BrickState::setRawLevel(int index, int level, ChangeSinks& sinks) {
  editInput(index, sinks, [&](Input& input) { input.setRawLevel(level); });
}

void BrickState::apply(const Instruction& command, ChangeSinks& sinks) {
  switch (command.op) {
    case Opcode::switchOn:
      switchOutputs(command.index, true, sinks);
      break;
    case Opcode::switchOff:
      switchOutputs(command.index, false, sinks);
      break;
    case Opcode::setForward:
      setDirection(command.index, true, sinks);
      break;
    case Opcode::setReverse:
      setDirection(command.index, false, sinks);
      break;
    case Opcode::setVariable:
      setVariable(command.index, value(command.value), sinks);
      break;
    case Opcode::addToVariable:
      addToVariable(command.index, value(command.value), sinks);
      break;
    case Opcode::setupSensor:
      setupSensor(command.index, static_cast<SensorKind>(command.code), sinks);
      break;
    case Opcode::setupSensorMode:
      setupSensorMode(command.index, static_cast<SensorMode>(command.code), command.slope, sinks);
      break;
    case Opcode::delay:
    case Opcode::jumpUnless:
    case Opcode::jump:
    case Opcode::repeatStart:
    case Opcode::repeatNext:
      break;  // the flow of a task is the interpreter's
  }
}

bool BrickState::selectProgram(int program, ChangeSinks& sinks) {
  if (program == selected_) return false;
  selected_ = static_cast<std::uint8_t>(program);
  ++sinks.revisions.programs;
  return true;
}

void BrickState::store(int task, SharedTaskCode code, ChangeSinks& sinks) {
  programs_[selected_][static_cast<std::size_t>(task)] = std::move(code);
  ++sinks.revisions.programs;
}

std::int16_t BrickState::countDownload() {
  downloads_ = static_cast<std::int16_t>(downloads_ == INT16_MAX ? 1 : downloads_ + 1);
  return downloads_;
}

void BrickState::setPowered(bool on, ChangeSinks& sinks) {
  if (powered_ == on) return;
  powered_ = on;
  ++sinks.revisions.power;
}

void BrickState::setLinkOpen(bool open, ChangeSinks& sinks) {
  if (linkOpen_ == open) return;
  linkOpen_ = open;
  ++sinks.revisions.power;
}

}  // namespace kel::sim
