/*
 * Renders a task's operands, conditions and instructions as short lines of text. commandText picks
 * a wording by opcode and reads just the fields that opcode uses, while operandText, outputsText
 * and the small helpers supply the parts. The functions keep no state and do not throw on an odd
 * value themselves: a value no case covers comes out as "?".
 */
#include "engine/command_text.h"

#include <cstdlib>

#include "engine/sensor.h"

namespace kel::sim {

namespace {

std::string_view relationText(Relation relation) {
  switch (relation) {
    case Relation::greater:
      return ">";
    case Relation::less:
      return "<";
    case Relation::equal:
      return "=";
    case Relation::notEqual:
      return "!=";
  }
  return "?";
}

// Hundredths of a second as seconds with two decimals: 50 -> "0.50", -5 -> "-0.05".
std::string seconds(int hundredths) {
  // The sign is taken off first and put back as text, because -5 / 100 is 0 in integer arithmetic
  // and would lose it.
  const int magnitude = std::abs(hundredths);
  std::string fraction = std::to_string(magnitude % 100);
  // Without the padding 105 would read "1.5" instead of "1.05".
  if (fraction.size() < 2) fraction.insert(0, "0");
  return (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

// Inputs count from 0 in the code but from 1 on the panel, so index 0 reads "input 1"; variables
// keep their index.
std::string inputName(int index) {
  return "input " + std::to_string(index + 1);
}

std::string variableName(int index) {
  return "var " + std::to_string(index);
}

}  // namespace

std::string outputsText(OutputMask outputs) {
  std::string text;
  for (int i = 0; i < 3; ++i) {
    // Bit i stands for output i, so mask 5 gives "A C"; bits above the third are ignored.
    if (!(outputs & (1u << i))) continue;
    if (!text.empty()) text += ' ';
    text += static_cast<char>('A' + i);
  }
  return text.empty() ? "none" : text;
}

std::string operandText(Operand operand) {
  switch (operand.kind) {
    case OperandKind::variable:
      return variableName(operand.number);
    case OperandKind::constant:
      return std::to_string(operand.number);
    case OperandKind::sensor:
      return inputName(operand.number);
  }
  return "?";
}

std::string conditionText(const Condition& condition) {
  return operandText(condition.left) + " " + std::string(relationText(condition.relation)) + " " +
         operandText(condition.right);
}

std::string repeatText(Operand count) {
  // The comparison covers kind and number, so variable 1 does not match and reads "repeat var 1
  // times".
  if (count == Operand{OperandKind::constant, 1}) return "repeat 1 time";
  return "repeat " + operandText(count) + " times";
}

std::string commandText(const Instruction& command) {
  switch (command.op) {
    case Opcode::switchOn:
      // For the four output commands index holds an output mask; for the others it is a variable
      // or input index.
      return "on " + outputsText(command.index);
    case Opcode::switchOff:
      return "off " + outputsText(command.index);
    case Opcode::setForward:
      return "forward " + outputsText(command.index);
    case Opcode::setReverse:
      return "reverse " + outputsText(command.index);
    case Opcode::setVariable:
      return variableName(command.index) + " = " + operandText(command.value);
    case Opcode::addToVariable:
      return variableName(command.index) + " += " + operandText(command.value);
    case Opcode::setupSensor:
      return inputName(command.index) + " is " +
             std::string(sensorKindName(static_cast<SensorKind>(command.code)));
    case Opcode::setupSensorMode: {
      std::string text = inputName(command.index) + " mode " +
                         std::string(sensorModeName(static_cast<SensorMode>(command.code)));
      if (command.slope != 0) text += ", slope " + std::to_string(command.slope);
      return text;
    }
    case Opcode::delay:
      // Only a constant is known while the text is written; a variable's value is not, so its
      // division by 100 is spelled out.
      if (command.value.kind == OperandKind::constant) {
        return "wait " + seconds(command.value.number) + " s";
      }
      return "wait " + operandText(command.value) + " / 100 s";
    case Opcode::jumpUnless:
    case Opcode::jump:
    case Opcode::repeatStart:
    case Opcode::repeatNext:
      break;  // the recorder names the blocks
  }
  return "?";
}

}  // namespace kel::sim
