#include "engine/operations.h"

#include <string>

#include "engine/brick_error.h"
#include "engine/output_list.h"
#include "engine/sensor.h"

namespace kel::sim {

namespace {

Instruction outputCommand(Opcode op, std::u16string_view outputs) {
  // The parsed output mask travels in index, the field that holds a variable or sensor number in
  // other commands.
  return {.op = op, .index = parseOutputList(outputs)};
}

Condition makeCondition(std::int16_t kind1, std::int16_t number1, std::int16_t relation,
                        std::int16_t kind2, std::int16_t number2) {
  // Braced initializers are evaluated from left to right, so with several bad arguments the first
  // one is reported.
  return {makeOperand(kind1, number1), makeRelation(relation), makeOperand(kind2, number2)};
}

}  // namespace

void Operations::requireAnswer() const {
  if (!brick_.linkOpen()) throw BrickError(linkClosed());
  if (!brick_.powered()) throw BrickError(noAnswer());
}

void Operations::requireRecording(std::string_view operation) const {
  if (!recorder_.recording()) {
    // TRANSLATORS: %1$s is the name of a call of the brick control (SetVariable).
    throw BrickError(Message("%1$s is only allowed inside a task block.", operation));
  }
}

void Operations::refuseWhileRecording(std::string_view operation) const {
  if (recorder_.recording()) {
    throw BrickError(
        Message("%1$s is not allowed while task block %2$s is open.", operation, recorder_.task()));
  }
}

// Callers pass an instruction whose arguments are already checked. While a task block is open it
// is only appended, so recording works even when the brick is off or the link is closed.
bool Operations::command(const Instruction& command) {
  if (recorder_.recording()) {
    recorder_.append(command);
  } else {
    requireAnswer();
    brick_.execute(command);
  }
  return true;
}

// Has no placement check, so a value can be read while a task block is open; the read goes to the
// brick at once and is not recorded.
std::int16_t Operations::readValue(std::int16_t kind, std::int16_t number) {
  const Operand operand = makeOperand(kind, number);
  requireAnswer();
  return brick_.state().value(operand);
}

std::int16_t Operations::closeTaskBlock() {
  // Both checks come before finish(), so if either throws, finish() has not been called.
  recorder_.checkFinishable();
  requireAnswer();
  // Fetched in its own statement because the order in which call arguments are evaluated is
  // unspecified, and finish() could otherwise run before task().
  const int task = recorder_.task();
  return brick_.download(task, recorder_.finish());
}

bool Operations::runTask(std::int16_t task) {
  const int checked = checkTask(task);
  refuseWhileRecording("RunTask");
  requireAnswer();
  brick_.startTask(checked);
  return true;
}

bool Operations::switchOn(std::u16string_view outputs) {
  return command(outputCommand(Opcode::switchOn, outputs));
}
bool Operations::switchOff(std::u16string_view outputs) {
  return command(outputCommand(Opcode::switchOff, outputs));
}
bool Operations::setDirectionA(std::u16string_view outputs) {
  return command(outputCommand(Opcode::setForward, outputs));
}
bool Operations::setDirectionB(std::u16string_view outputs) {
  return command(outputCommand(Opcode::setReverse, outputs));
}

// The link is opened even when the brick is off; the result only tells whether the brick has
// power.
bool Operations::openLink() {
  brick_.setLinkOpen(true);
  return brick_.powered();
}

bool Operations::closeLink() {
  brick_.setLinkOpen(false);
  return true;
}

bool Operations::setVariable(std::int16_t index, std::int16_t kind, std::int16_t number) {
  // The index is known to be 0 to 31 here, so narrowing it to eight bits loses nothing.
  const auto variable = static_cast<std::uint8_t>(checkVariableIndex(index));
  return command(
      {.op = Opcode::setVariable, .index = variable, .value = makeOperand(kind, number)});
}

bool Operations::addToVariable(std::int16_t index, std::int16_t kind, std::int16_t number) {
  const auto variable = static_cast<std::uint8_t>(checkVariableIndex(index));
  return command(
      {.op = Opcode::addToVariable, .index = variable, .value = makeOperand(kind, number)});
}

// Needs neither an open link nor a powered brick; those are first required when closeTaskBlock
// downloads the task.
bool Operations::openTaskBlock(std::int16_t task) {
  const int checked = checkTask(task);
  recorder_.begin(checked);
  return true;
}

bool Operations::setupSensor(std::int16_t sensor, std::int16_t code) {
  const auto index = static_cast<std::uint8_t>(checkSensorIndex(sensor));
  const SensorKind kind = makeSensorKind(code);
  return command(
      {.op = Opcode::setupSensor, .index = index, .code = static_cast<std::uint8_t>(kind)});
}

bool Operations::setupSensorMode(std::int16_t sensor, std::int16_t code, std::int16_t parameter) {
  const auto index = static_cast<std::uint8_t>(checkSensorIndex(sensor));
  const SensorMode mode = makeSensorMode(code);
  // All three arguments are checked before command() runs, so a bad slope neither records nor
  // changes anything.
  const std::uint8_t slope = makeSensorSlope(parameter);
  return command({.op = Opcode::setupSensorMode,
                  .index = index,
                  .code = static_cast<std::uint8_t>(mode),
                  .slope = slope});
}

// An invalid number is reported first, then an open task block, then a brick that does not answer.
bool Operations::selectProgram(std::int16_t program) {
  const int checked = checkProgram(program);
  refuseWhileRecording("SelectProgram");
  requireAnswer();
  brick_.selectProgram(checked);
  return true;
}

bool Operations::openElseBranch() {
  // Only makes sure that a task block is open; which blocks are open inside it is the recorder's
  // concern.
  requireRecording("OpenElseBranch");
  recorder_.openElse();
  return true;
}

bool Operations::closeIfBlock() {
  requireRecording("CloseIfBlock");
  recorder_.closeIf();
  return true;
}

bool Operations::closeRepeatBlock() {
  requireRecording("CloseRepeatBlock");
  recorder_.closeRepeat();
  return true;
}

bool Operations::closeWhileBlock() {
  requireRecording("CloseWhileBlock");
  recorder_.closeWhile();
  return true;
}

bool Operations::openIfBlock(std::int16_t kind1, std::int16_t number1, std::int16_t relation,
                             std::int16_t kind2, std::int16_t number2) {
  // Built before the placement check, so a bad operand is reported even when no task block is
  // open.
  const Condition condition = makeCondition(kind1, number1, relation, kind2, number2);
  requireRecording("OpenIfBlock");
  recorder_.openIf(condition);
  return true;
}

bool Operations::openWhileBlock(std::int16_t kind1, std::int16_t number1, std::int16_t relation,
                                std::int16_t kind2, std::int16_t number2) {
  const Condition condition = makeCondition(kind1, number1, relation, kind2, number2);
  requireRecording("OpenWhileBlock");
  recorder_.openWhile(condition);
  return true;
}

bool Operations::delay(std::int16_t kind, std::int16_t number) {
  const Operand length = makeOperand(kind, number);
  // A direct Delay would have to make the caller wait, and the control never blocks.
  requireRecording("Delay");
  // Appended directly, without command(), which would execute it on the brick outside a task
  // block.
  recorder_.append({.op = Opcode::delay, .value = length});
  return true;
}

bool Operations::openRepeatBlock(std::int16_t kind, std::int16_t number) {
  // The count is kept as an operand, not a value: a variable or sensor is read when the running
  // task reaches the block.
  const Operand count = makeOperand(kind, number);
  requireRecording("OpenRepeatBlock");
  recorder_.openRepeat(count);
  return true;
}

}  // namespace kel::sim
