#include "language/sentence.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "language/brick_codes.h"
#include "language/line_statement.h"

namespace kel::language {

namespace {

using brick_interface::Op;

std::int16_t numberAt(const Call& call, std::size_t i) {
  return std::get<std::int16_t>(call.args[i]);
}

// "variable 3", "input 1", "11".
std::string valueText(std::int16_t kind, std::int16_t number) {
  if (kind == codes::kVariable) return "variable " + std::to_string(number);
  if (kind == codes::kSensor) return "input " + std::to_string(number + 1);
  return std::to_string(number);
}

// "the value of variable 2", "what input 1 reads", "5".
std::string valueAsObject(std::int16_t kind, std::int16_t number) {
  if (kind == codes::kVariable) return "the value of " + valueText(kind, number);
  if (kind == codes::kSensor) return "what " + valueText(kind, number) + " reads";
  return valueText(kind, number);
}

// "as many ... as variable 2 holds", "as input 2 reads".
std::string asMuchAs(std::int16_t kind, std::int16_t number) {
  return valueText(kind, number) + (kind == codes::kVariable ? " holds" : " reads");
}

std::string conditionText(const Call& call) {
  static constexpr const char* kRelations[] = {" is greater than ", " is less than ", " is ",
                                               " is not "};
  const std::int16_t relation = numberAt(call, 2);
  return valueText(numberAt(call, 0), numberAt(call, 1)) +
         kRelations[relation >= 0 && relation < 4 ? relation : 2] +
         valueText(numberAt(call, 3), numberAt(call, 4));
}

// "output A", "outputs A and C", "outputs A, B and C", "no output".
std::string outputsText(const std::string& list) {
  if (list.empty()) return "no output";
  std::string text = list.size() == 1 ? "output " : "outputs ";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += i + 1 == list.size() ? " and " : ", ";
    text += static_cast<char>('A' + (list[i] - '0'));
  }
  return text;
}

// "2 seconds", "0.5 seconds", "1 second".
std::string secondsText(int hundredths) {
  std::string text = std::to_string(hundredths / 100);
  if (const int part = hundredths % 100; part != 0) {
    text += '.';
    text += static_cast<char>('0' + part / 10);
    if (part % 10 != 0) text += static_cast<char>('0' + part % 10);
  }
  return text + (hundredths == 100 ? " second" : " seconds");
}

std::string waitSentence(std::int16_t kind, std::int16_t number) {
  if (kind != codes::kConstant) {
    return "waits as many hundredths of a second as " + asMuchAs(kind, number);
  }
  if (number > 0) return "waits " + secondsText(number);
  if (number == 0) return "goes on at once: a wait of no time";
  return "goes on at once: the brick cannot wait back in time";
}

std::string addSentence(std::int16_t index, std::int16_t kind, std::int16_t number) {
  const std::string variable = valueText(codes::kVariable, index);
  if (kind == codes::kConstant && number < 0) {
    return "takes " + std::to_string(-static_cast<int>(number)) + " away from " + variable;
  }
  return "adds " + valueAsObject(kind, number) + " to " + variable;
}

std::string sensorSentence(std::int16_t sensor, std::int16_t code) {
  const std::string input = valueText(codes::kSensor, sensor);
  if (code == 1) return "makes " + input + " a touch sensor";
  if (code == 3) return "makes " + input + " a light sensor";
  return "makes " + input + " an input without a sensor";
}

std::string modeSentence(std::int16_t sensor, std::int16_t mode, std::int16_t slope) {
  static constexpr const char* kModes[] = {
      "read its raw value, 0 to 1023",   "read 1 or 0",
      "count every change of its value", "count its pulses, each change from 0 to 1",
      "read 0 to 100 percent",
  };
  std::string text =
      "makes " + valueText(codes::kSensor, sensor) + " " + kModes[mode >= 0 && mode < 5 ? mode : 0];
  if (slope != 0) text += ", with slope " + std::to_string(slope);
  return text;
}

std::string repeatSentence(std::int16_t kind, std::int16_t count) {
  if (kind != codes::kConstant) {
    return "does the indented lines as many times as " + asMuchAs(kind, count);
  }
  if (count == 1) return "does the indented lines once";
  if (count == 0) return "never does the indented lines: 0 times";
  if (count < 0) {
    return "never does the indented lines: the brick takes " + std::to_string(count) +
           " times as 0";
  }
  return "does the indented lines " + std::to_string(count) + " times";
}

std::string commandSentence(const Call& call) {
  const auto list = [&] { return std::get<std::string>(call.args.front()); };
  switch (call.op) {
    case Op::SwitchOn:
      return "switches " + outputsText(list()) + " on";
    case Op::SwitchOff:
      return "switches " + outputsText(list()) + " off";
    case Op::SetDirectionA:
      return "makes " + outputsText(list()) + " turn forward";
    case Op::SetDirectionB:
      return "makes " + outputsText(list()) + " turn in reverse";
    case Op::Delay:
      return waitSentence(numberAt(call, 0), numberAt(call, 1));
    case Op::SetVariable:
      return "sets " + valueText(codes::kVariable, numberAt(call, 0)) + " to " +
             valueAsObject(numberAt(call, 1), numberAt(call, 2));
    case Op::AddToVariable:
      return addSentence(numberAt(call, 0), numberAt(call, 1), numberAt(call, 2));
    case Op::SetupSensor:
      return sensorSentence(numberAt(call, 0), numberAt(call, 1));
    case Op::SetupSensorMode:
      return modeSentence(numberAt(call, 0), numberAt(call, 1), numberAt(call, 2));
    case Op::OpenRepeatBlock:
      return repeatSentence(numberAt(call, 0), numberAt(call, 1));
    case Op::OpenWhileBlock:
      return "does the indented lines again and again while " + conditionText(call);
    case Op::OpenIfBlock:
      return "does the indented lines only when " + conditionText(call);
    default:
      return {};
  }
}

}  // namespace

std::string lineSentence(std::string_view line) {
  std::vector<Diagnostic> diagnostics;
  const std::optional<Statement> statement = parseLine(line, diagnostics);
  if (!statement) return {};
  const Statement& s = *statement;
  switch (s.kind) {
    case Statement::Kind::programHeading:
      return "puts the tasks below it into program slot " + std::to_string(s.number);
    case Statement::Kind::taskHeading:
      return "makes the lines indented under it task " + std::to_string(s.number);
    case Statement::Kind::elseBranch:
      return "does the indented lines when the condition of the if above does not hold";
    case Statement::Kind::note:
      return "the panel's note about a task that ended: it sends nothing";
    case Statement::Kind::command:
    case Statement::Kind::block:
      break;
  }
  if (s.calls.empty()) return "does nothing: a block left empty on purpose holds it";
  return commandSentence(s.calls.front());
}

}  // namespace kel::language
