#include "engine/operand.h"

#include <string>

#include "engine/brick_error.h"
#include "engine/limits.h"

namespace kel::sim {

namespace {

bool inRange(std::int16_t value, int count) {
  return value >= 0 && value < count;
}

}  // namespace

int checkVariableIndex(std::int16_t index) {
  if (!inRange(index, kVariableCount)) {
    throw BrickError(Message("Variable %1$s does not exist: variables are numbered 0 to %2$s.",
                             index, kVariableCount - 1));
  }
  return index;
}
int checkSensorIndex(std::int16_t index) {
  if (!inRange(index, kInputCount)) {
    throw BrickError(Message("Sensor %1$s does not exist: sensors are numbered 0 to %2$s.", index,
                             kInputCount - 1));
  }
  return index;
}
int checkProgram(std::int16_t program) {
  if (!inRange(program, kProgramCount)) {
    throw BrickError(Message("Program %1$s does not exist: programs are numbered 0 to %2$s.",
                             program, kProgramCount - 1));
  }
  return program;
}
int checkTask(std::int16_t task) {
  if (!inRange(task, kTaskCount)) {
    throw BrickError(
        Message("Task %1$s does not exist: tasks are numbered 0 to %2$s.", task, kTaskCount - 1));
  }
  return task;
}

Operand makeOperand(std::int16_t kind, std::int16_t number) {
  switch (kind) {
    case 0:
      checkVariableIndex(number);
      return {OperandKind::variable, number};
    case 2:
      return {OperandKind::constant, number};
    case 9:
      checkSensorIndex(number);
      return {OperandKind::sensor, number};
    default:
      throw BrickError(Message(
          "Operand kind %1$s is not known: use 0 (variable), 2 (constant) or 9 (sensor value).",
          kind));
  }
}

Relation makeRelation(std::int16_t code) {
  if (code < 0 || code > 3) {
    throw BrickError(Message(
        "Relation %1$s is not known: use 0 (greater), 1 (less), 2 (equal) or 3 (not equal).",
        code));
  }
  return static_cast<Relation>(code);
}

}  // namespace kel::sim
