#pragma once

#include <cstddef>
#include <cstdint>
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
// needs, its blocks, and the commands as a person reads them.
struct TaskCode {
  std::vector<Instruction> code;
  std::uint16_t repeatSlots = 0;
  std::uint16_t testSlots = 0;
  std::vector<BlockSite> blocks;
  Listing listing;
};

// How many commands one task may hold. Kept small enough for 16-bit jump targets; a longer
// download is refused by value (kDownloadTooLong).
inline constexpr std::size_t kTaskCapacity = 1024;

// CloseTaskBlock's results: 0 when the task was stored, kDownloadTooLong when the brick had no
// room.
inline constexpr std::int16_t kDownloadDone = 0;
inline constexpr std::int16_t kDownloadTooLong = 1;

}  // namespace kel::sim
