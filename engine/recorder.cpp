#include "engine/recorder.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/brick_error.h"
#include "engine/command_text.h"

namespace kel::sim {

void Recorder::begin(int task) {
  if (active_) {
    throw BrickError(
        Message("OpenTaskBlock is not allowed while task block %1$s is still open.", task_));
  }
  active_ = true;
  task_ = task;
  code_ = {};
  calls_ = 0;
  open_.clear();
}

// One past the capacity is kept, so that the brick sees the task is too long and refuses it,
// while a runaway recording cannot grow without bound. The listing stops at the same point.
std::uint16_t Recorder::addLine(std::string text, int depth) {
  auto& lines = code_.listing.lines;
  // The size is tested before the line's command is emitted, so at 1024 commands one more line
  // still gets in, together with command 1025.
  if (code_.code.size() <= kTaskCapacity) lines.push_back({depth, std::move(text)});
  return static_cast<std::uint16_t>(lines.empty() ? 0 : lines.size() - 1);
}

void Recorder::emit(const Instruction& command, std::uint16_t line) {
  if (code_.code.size() > kTaskCapacity) return;
  code_.code.push_back(command);
  code_.listing.lineOf.push_back(line);
  code_.origins.push_back(calls_);
}

// Kept with the listing's bound, for the same reason.
std::uint16_t Recorder::addBlock(const BlockSite& block) {
  // The largest 16-bit number stands for no block. The list never grows that long, so openElse's
  // range check skips it.
  if (code_.code.size() > kTaskCapacity) return std::numeric_limits<std::uint16_t>::max();
  code_.blocks.push_back(block);
  return static_cast<std::uint16_t>(code_.blocks.size() - 1);
}

void Recorder::patch(std::uint16_t at, std::uint16_t target) {
  // The command at `at` may have been dropped by emit's bound; then there is no target to fill in.
  if (at < code_.code.size()) code_.code[at].target = target;
}

void Recorder::append(const Instruction& command) {
  called();
  emit(command, addLine(commandText(command)));
}

std::string_view Recorder::name(Block block) {
  switch (block) {
    case Block::loop:
      return "WHILE";
    case Block::repeat:
      return "REPEAT";
    case Block::ifThen:
    case Block::ifElse:
      return "IF";
  }
  return "";
}

const Recorder::OpenBlock& Recorder::innermost(std::string_view operation, Block expected,
                                               Block alternative) {
  if (open_.empty()) {
    // TRANSLATORS: %1$s is a call of the brick control (CloseRepeatBlock), %2$s a kind of block
    // as the brick names it (REPEAT, WHILE, IF).
    throw BrickError(Message("%1$s without an open %2$s block.", operation, name(expected)));
  }
  const OpenBlock& top = open_.back();
  if (top.block != expected && top.block != alternative) {
    throw BrickError(
        Message("%1$s does not match the open %2$s block.", operation, name(top.block)));
  }
  return top;
}

void Recorder::endBody(const OpenBlock& block) {
  if (code_.listing.lines.size() == block.line + 1u) addLine("nothing");
}

void Recorder::openWhile(const Condition& condition) {
  called();
  const std::uint16_t at = here();
  const std::uint16_t line = addLine("while " + conditionText(condition));
  const std::uint16_t test = code_.testSlots++;
  addBlock({BlockSite::Kind::loop, test, line});
  emit({.op = Opcode::jumpUnless,
        .code = static_cast<std::uint8_t>(condition.relation),
        .slot = test,
        .value = condition.left,
        .right = condition.right},
       line);
  open_.push_back({Block::loop, at, line});
}

void Recorder::closeWhile() {
  closeLoop("CloseWhileBlock", Block::loop);
}

void Recorder::closeLoop(std::string_view operation, Block kind) {
  // Back to the loop's test, and the test's exit lands here.
  const OpenBlock block = innermost(operation, kind, kind);
  called();
  endBody(block);
  emit({.op = Opcode::jump, .target = block.at}, block.line);
  patch(block.at, here());
  open_.pop_back();
}

void Recorder::openRepeat(Operand count) {
  called();
  const std::uint16_t slot = code_.repeatSlots++;
  const std::uint16_t line = addLine(repeatText(count));
  addBlock({BlockSite::Kind::repeat, slot, line});
  emit({.op = Opcode::repeatStart, .slot = slot, .value = count}, line);
  const std::uint16_t at = here();
  emit({.op = Opcode::repeatNext, .slot = slot}, line);
  open_.push_back({Block::repeat, at, line});
}

void Recorder::closeRepeat() {
  closeLoop("CloseRepeatBlock", Block::repeat);
}

void Recorder::openIf(const Condition& condition) {
  called();
  const std::uint16_t at = here();
  const std::uint16_t line = addLine("if " + conditionText(condition));
  const std::uint16_t test = code_.testSlots++;
  const std::uint16_t site = addBlock({BlockSite::Kind::choice, test, line});
  emit({.op = Opcode::jumpUnless,
        .code = static_cast<std::uint8_t>(condition.relation),
        .slot = test,
        .value = condition.left,
        .right = condition.right},
       line);
  open_.push_back({Block::ifThen, at, line, site});
}

void Recorder::openElse() {
  if (open_.empty() ||
      (open_.back().block != Block::ifThen && open_.back().block != Block::ifElse)) {
    throw BrickError(Message("OpenElseBranch is only allowed inside an IF block."));
  }
  if (open_.back().block == Block::ifElse) {
    throw BrickError(Message("OpenElseBranch: this IF block has its ELSE branch already."));
  }
  called();
  endBody(open_.back());
  const std::uint16_t skip = here();
  const std::uint16_t line = addLine("else", depth() - 1);
  emit({.op = Opcode::jump}, line);
  patch(open_.back().at, here());
  const std::uint16_t site = open_.back().site;
  if (site < code_.blocks.size()) code_.blocks[site].hasElse = true;
  open_.back() = {Block::ifElse, skip, line, site};
}

void Recorder::closeIf() {
  const OpenBlock& block = innermost("CloseIfBlock", Block::ifThen, Block::ifElse);
  called();
  endBody(block);
  patch(block.at, here());
  open_.pop_back();
}

void Recorder::checkFinishable() const {
  if (!active_) throw BrickError(Message("CloseTaskBlock without an open task block."));
  if (!open_.empty()) {
    throw BrickError(
        Message("CloseTaskBlock while a %1$s block is still open.", name(open_.back().block)));
  }
}

TaskCode Recorder::finish() {
  // A throw here comes before any change, so the recording stays open and can still be completed
  // or abandoned.
  checkFinishable();
  active_ = false;
  return std::exchange(code_, {});
}

void Recorder::abandon() {
  active_ = false;
  code_ = {};
  open_.clear();
}

}  // namespace kel::sim
