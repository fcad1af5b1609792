/*
 * Turns the raw numbers a caller passes into checked indices, operands and relations. The index
 * checks share checkRange, and makeOperand applies the one that fits the kind. Bad input throws
 * BrickError with a message that names the value and the allowed ones.
 */
#include "engine/operand.h"

#include <string>

#include "engine/brick_error.h"
#include "engine/limits.h"

namespace kel::sim {

namespace {

// count is one past the highest number, so variable 32 is refused with "numbered 0 to 31".
int checkRange(std::int16_t value, int count, const char* what, const char* plural) {
  if (value < 0 || value >= count) {
    throw BrickError(std::string(what) + " " + std::to_string(value) + " does not exist: " +
                     plural + " are numbered 0 to " + std::to_string(count - 1) + ".");
  }
  return value;
}

}  // namespace

int checkVariableIndex(std::int16_t index) {
  return checkRange(index, kVariableCount, "Variable", "variables");
}
int checkSensorIndex(std::int16_t index) {
  return checkRange(index, kInputCount, "Sensor", "sensors");
}
int checkProgram(std::int16_t program) {
  return checkRange(program, kProgramCount, "Program", "programs");
}
int checkTask(std::int16_t task) {
  return checkRange(task, kTaskCount, "Task", "tasks");
}

Operand makeOperand(std::int16_t kind, std::int16_t number) {
  switch (kind) {
    case 0:
      checkVariableIndex(number);
      return {OperandKind::variable, number};
    case 2:
      // A constant may be any 16-bit value, so there is nothing to check.
      return {OperandKind::constant, number};
    case 9:
      checkSensorIndex(number);
      return {OperandKind::sensor, number};
    default:
      throw BrickError("Operand kind " + std::to_string(kind) +
                       " is not known: use 0 (variable), 2 (constant) or 9 (sensor value).");
  }
}

Relation makeRelation(std::int16_t code) {
  if (code < 0 || code > 3) {
    throw BrickError("Relation " + std::to_string(code) +
                     " is not known: use 0 (greater), 1 (less), 2 (equal) or 3 (not equal).");
  }
  // The range check above matches the enum's values 0 to 3, so the cast always yields a named
  // relation.
  return static_cast<Relation>(code);
}

}  // namespace kel::sim
