#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/listing.h"
#include "engine/operand.h"

namespace kel::sim {

// The commands of a downloaded task. The recorder flattens nested blocks into jumps, so the
// interpreter is one loop over an array and never walks a tree.
enum class Opcode : std::uint8_t {
  switchOn,  // outputs in `index` (a mask)
  switchOff,
  setForward,
  setReverse,
  setVariable,      // variable `index` = value
  addToVariable,    // variable `index` += value, clamped to the 16-bit range
  setupSensor,      // sensor `index` gets kind `code`
  setupSensorMode,  // sensor `index` gets mode `code` with `slope`
  delay,            // wait value hundredths of a second
  jumpUnless,       // go to `target` unless `value` `code` `right` holds; test `slot`
  jump,             // go to `target`
  repeatStart,      // counter `slot` = value
  repeatNext,       // counter `slot` used up: go to `target`; otherwise count it down
};

struct Instruction {
  Opcode op = Opcode::jump;
  std::uint8_t index = 0;
  std::uint8_t code = 0;
  std::uint8_t slope = 0;
  std::uint16_t target = 0;
  std::uint16_t slot = 0;
  Operand value{};
  Operand right{};
  friend constexpr bool operator==(const Instruction&, const Instruction&) = default;
};

// A block of a task as the recorder opened it: which of the run's repeat counters or tests it
// uses, and the listing line that opened it. A view reads the run's counters and outcomes
// through these; the flattened code alone cannot tell a WHILE's test from an IF's.
struct BlockSite {
  enum class Kind : std::uint8_t { repeat, loop, choice };
  Kind kind = Kind::repeat;
  std::uint16_t slot = 0;  // the repeat counter or the test
  std::uint16_t line = 0;
  bool hasElse = false;  // a choice with an ELSE branch
  friend bool operator==(const BlockSite&, const BlockSite&) = default;
};

// What the brick keeps of one task: its commands, how many repeat counters and tests a run
// needs, its blocks, the commands as a person reads them, and which call of the download made
// each command.
struct TaskCode {
  std::vector<Instruction> code;
  std::uint16_t repeatSlots = 0;
  std::uint16_t testSlots = 0;
  std::vector<BlockSite> blocks;
  Listing listing;
  // For each command, the call of its download that made it, counted from 1 for the first call
  // after OpenTaskBlock. Whoever sent the calls knows what each stood for (a line of a program
  // text, say); the brick knows only their order.
  std::vector<std::uint16_t> origins;
  friend bool operator==(const TaskCode&, const TaskCode&) = default;
};

// Whether command `at` of `code` begins a step of the task as a person follows it: every
// command does, but for the jumps that only tie blocks together and a REPEAT's count, which
// runs on from its start. A REPEAT's step on each pass is the jump back at its end, where the
// brick decides whether to go round again; a WHILE's is its test, reached anew on every pass.
inline bool beginsStep(const TaskCode& code, std::size_t at) {
  const Instruction& command = code.code[at];
  switch (command.op) {
    case Opcode::repeatNext:
      return false;
    case Opcode::jump:
      return command.target < code.code.size() &&
             code.code[command.target].op == Opcode::repeatNext;
    default:
      return true;
  }
}

// A stored task as the brick's state holds it: shared by every copy of the state and never
// changed, so that copying a brick copies no program. Two are equal when they hold the same
// task, whether or not they are one.
class SharedTaskCode {
 public:
  SharedTaskCode() = default;
  SharedTaskCode(std::shared_ptr<const TaskCode> code) : code_(std::move(code)) {}  // NOLINT

  const std::shared_ptr<const TaskCode>& shared() const noexcept { return code_; }
  const TaskCode* get() const noexcept { return code_.get(); }
  const TaskCode& operator*() const noexcept { return *code_; }
  const TaskCode* operator->() const noexcept { return code_.get(); }
  explicit operator bool() const noexcept { return code_ != nullptr; }
  void reset() noexcept { code_.reset(); }

  friend bool operator==(const SharedTaskCode& a, const SharedTaskCode& b) {
    return a.code_ == b.code_ || (a.code_ && b.code_ && *a.code_ == *b.code_);
  }
  friend bool operator==(const SharedTaskCode& a, std::nullptr_t) { return !a.code_; }

 private:
  std::shared_ptr<const TaskCode> code_;
};

// How many commands one task may hold. Kept small enough for 16-bit jump targets; a longer
// download is refused by value (kDownloadTooLong).
inline constexpr std::size_t kTaskCapacity = 1024;

// CloseTaskBlock's results: 0 when the task was stored, kDownloadTooLong when the brick had no
// room.
inline constexpr std::int16_t kDownloadDone = 0;
inline constexpr std::int16_t kDownloadTooLong = 1;

}  // namespace kel::sim
