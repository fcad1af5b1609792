#pragma once

#include <cstdint>

namespace kel::sim {

// Where an operand's value comes from, by the kind numbers the control takes.
enum class OperandKind : std::uint8_t { variable = 0, constant = 2, sensor = 9 };

// A checked (Kind, Number) pair: a variable index 0 to 31, a constant, or a sensor index 0 to 2.
struct Operand {
  OperandKind kind = OperandKind::constant;
  std::int16_t number = 0;
  friend constexpr bool operator==(Operand, Operand) = default;
};

// Throws BrickError naming an unknown kind or an index out of range.
Operand makeOperand(std::int16_t kind, std::int16_t number);

enum class Relation : std::uint8_t { greater = 0, less = 1, equal = 2, notEqual = 3 };

// Throws BrickError naming an unknown relation code.
Relation makeRelation(std::int16_t code);

constexpr bool holds(Relation relation, std::int16_t left, std::int16_t right) {
  switch (relation) {
    case Relation::greater:
      return left > right;
    case Relation::less:
      return left < right;
    case Relation::equal:
      return left == right;
    case Relation::notEqual:
      return left != right;
  }
  return false;
}

struct Condition {
  Operand left;
  Relation relation = Relation::equal;
  Operand right;
  friend constexpr bool operator==(Condition, Condition) = default;
};

// The checks the control makes on plain index arguments; each throws BrickError naming the value.
int checkVariableIndex(std::int16_t index);
int checkSensorIndex(std::int16_t index);
int checkProgram(std::int16_t program);
int checkTask(std::int16_t task);

}  // namespace kel::sim
