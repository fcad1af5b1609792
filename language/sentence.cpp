#include "language/sentence.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "language/brick_codes.h"
#include "language/line_statement.h"
#include "platform/text/translate.h"
#include "platform/text/word_list.h"

namespace kel::language {

namespace {

using brick_interface::Op;
using text::format;
using text::tr;

std::int16_t numberAt(const Call& call, std::size_t i) {
  return std::get<std::int16_t>(call.args[i]);
}

// "variable 3", "input 1", "11".
std::string valueText(std::int16_t kind, std::int16_t number) {
  if (kind == codes::kVariable) return format(tr("variable %1$s"), number);
  if (kind == codes::kSensor) return format(tr("input %1$s"), number + 1);
  return std::to_string(number);
}

// "the value of variable 2", "what input 1 reads", "5".
std::string valueAsObject(std::int16_t kind, std::int16_t number) {
  if (kind == codes::kVariable) return format(tr("the value of variable %1$s"), number);
  if (kind == codes::kSensor) return format(tr("what input %1$s reads"), number + 1);
  return valueText(kind, number);
}

// TRANSLATORS: the conditions of "while" and "if", said within "... while %1$s" and "... only
// when %1$s" (a clause); the values are "variable 3", "input 1" or a number.
std::string conditionText(const Call& call) {
  const std::string left = valueText(numberAt(call, 0), numberAt(call, 1));
  const std::string right = valueText(numberAt(call, 3), numberAt(call, 4));
  switch (numberAt(call, 2)) {
    case 0:
      return format(tr("%1$s is greater than %2$s"), left, right);
    case 1:
      return format(tr("%1$s is less than %2$s"), left, right);
    case 3:
      return format(tr("%1$s is not %2$s"), left, right);
    default:
      return format(tr("%1$s is %2$s"), left, right);
  }
}

// "output A", "outputs A and C", "outputs A, B and C", "no output".
std::string outputsText(const std::string& list) {
  if (list.empty()) return std::string(tr("no output"));
  std::vector<std::string> letters;
  for (const char digit : list) letters.emplace_back(1, static_cast<char>('A' + (digit - '0')));
  return format(text::trn("output %1$s", "outputs %1$s", list.size()), text::andList(letters));
}

// "2 seconds", "0.5 seconds", "1 second", with the language's decimal mark.
std::string secondsText(int hundredths) {
  const int part = hundredths % 100;
  const text::Decimal seconds = part == 0        ? text::Decimal{hundredths / 100, 0}
                                : part % 10 == 0 ? text::Decimal{hundredths / 10, 1}
                                                 : text::Decimal{hundredths, 2};
  const unsigned long whole = part == 0 ? static_cast<unsigned long>(hundredths / 100) : 0;
  return format(text::trn("%1$s second", "%1$s seconds", whole), seconds);
}

std::string waitSentence(std::int16_t kind, std::int16_t number) {
  if (kind == codes::kVariable) {
    return format(tr("waits as many hundredths of a second as variable %1$s holds"), number);
  }
  if (kind == codes::kSensor) {
    return format(tr("waits as many hundredths of a second as input %1$s reads"), number + 1);
  }
  if (number > 0) return format(tr("waits %1$s"), secondsText(number));
  if (number == 0) return std::string(tr("goes on at once: a wait of no time"));
  return std::string(tr("goes on at once: the brick cannot wait back in time"));
}

std::string addSentence(std::int16_t index, std::int16_t kind, std::int16_t number) {
  if (kind == codes::kConstant && number < 0) {
    return format(tr("takes %1$s away from variable %2$s"), -static_cast<int>(number), index);
  }
  return format(tr("adds %1$s to variable %2$s"), valueAsObject(kind, number), index);
}

std::string sensorSentence(std::int16_t sensor, std::int16_t code) {
  const int input = sensor + 1;
  if (code == 1) return format(tr("makes input %1$s a touch sensor"), input);
  if (code == 3) return format(tr("makes input %1$s a light sensor"), input);
  return format(tr("makes input %1$s an input without a sensor"), input);
}

std::string modeSentence(std::int16_t sensor, std::int16_t mode, std::int16_t slope) {
  const int input = sensor + 1;
  std::string text;
  switch (mode) {
    case 1:
      text = format(tr("makes input %1$s read 1 or 0"), input);
      break;
    case 2:
      text = format(tr("makes input %1$s count every change of its value"), input);
      break;
    case 3:
      text = format(tr("makes input %1$s count its pulses, each change from 0 to 1"), input);
      break;
    case 4:
      text = format(tr("makes input %1$s read 0 to 100 percent"), input);
      break;
    default:
      text = format(tr("makes input %1$s read its raw value, 0 to 1023"), input);
      break;
  }
  // TRANSLATORS: after the sentence of an input's mode ("makes input 2 read 0 to 100 percent").
  if (slope != 0) text += format(tr(", with slope %1$s"), slope);
  return text;
}

std::string repeatSentence(std::int16_t kind, std::int16_t count) {
  if (kind == codes::kVariable) {
    return format(tr("does the indented lines as many times as variable %1$s holds"), count);
  }
  if (kind == codes::kSensor) {
    return format(tr("does the indented lines as many times as input %1$s reads"), count + 1);
  }
  if (count == 1) return std::string(tr("does the indented lines once"));
  if (count == 0) return std::string(tr("never does the indented lines: 0 times"));
  if (count < 0) {
    return format(tr("never does the indented lines: the brick takes %1$s times as 0"), count);
  }
  return format(tr("does the indented lines %1$s times"), count);
}

std::string commandSentence(const Call& call) {
  const auto list = [&] { return outputsText(std::get<std::string>(call.args.front())); };
  switch (call.op) {
    case Op::SwitchOn:
      return format(tr("switches %1$s on"), list());
    case Op::SwitchOff:
      return format(tr("switches %1$s off"), list());
    case Op::SetDirectionA:
      return format(tr("makes %1$s turn forward"), list());
    case Op::SetDirectionB:
      return format(tr("makes %1$s turn in reverse"), list());
    case Op::Delay:
      return waitSentence(numberAt(call, 0), numberAt(call, 1));
    case Op::SetVariable:
      return format(tr("sets variable %1$s to %2$s"), numberAt(call, 0),
                    valueAsObject(numberAt(call, 1), numberAt(call, 2)));
    case Op::AddToVariable:
      return addSentence(numberAt(call, 0), numberAt(call, 1), numberAt(call, 2));
    case Op::SetupSensor:
      return sensorSentence(numberAt(call, 0), numberAt(call, 1));
    case Op::SetupSensorMode:
      return modeSentence(numberAt(call, 0), numberAt(call, 1), numberAt(call, 2));
    case Op::OpenRepeatBlock:
      return repeatSentence(numberAt(call, 0), numberAt(call, 1));
    case Op::OpenWhileBlock:
      return format(tr("does the indented lines again and again while %1$s"), conditionText(call));
    case Op::OpenIfBlock:
      return format(tr("does the indented lines only when %1$s"), conditionText(call));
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
      return format(tr("puts the tasks below it into program slot %1$s"), s.number);
    case Statement::Kind::taskHeading:
      return format(tr("makes the lines indented under it task %1$s"), s.number);
    case Statement::Kind::elseBranch:
      return std::string(
          tr("does the indented lines when the condition of the if above does not hold"));
    case Statement::Kind::note:
      return std::string(tr("the panel's note about a task that ended: it sends nothing"));
    case Statement::Kind::command:
    case Statement::Kind::block:
      break;
  }
  if (s.calls.empty())
    return std::string(tr("does nothing: a block left empty on purpose holds it"));
  return commandSentence(s.calls.front());
}

}  // namespace kel::language
