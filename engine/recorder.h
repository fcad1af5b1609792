#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/operand.h"
#include "engine/task_code.h"

namespace kel::sim {

// Records the commands between OpenTaskBlock and CloseTaskBlock into one task, checking that the
// WHILE, REPEAT and IF/ELSE blocks nest. Every misuse throws BrickError before anything changes.
class Recorder {
 public:
  bool recording() const { return active_; }
  int task() const { return task_; }

  // Starts a recording of `task`; throws if one is open already.
  void begin(int task);
  void append(const Instruction& command);

  void openWhile(const Condition& condition);
  void closeWhile();
  void openRepeat(Operand count);
  void closeRepeat();
  void openIf(const Condition& condition);
  void openElse();
  void closeIf();

  // Throws unless a recording is open with no block left open.
  void checkFinishable() const;
  // Ends the recording and hands over the task; throws as checkFinishable does.
  TaskCode finish();
  // Drops the recording, whatever state it is in.
  void abandon();

 private:
  enum class Block : std::uint8_t { loop, repeat, ifThen, ifElse };
  struct OpenBlock {
    Block block;
    std::uint16_t at;        // the instruction whose target the block's end fills in
    std::uint16_t line;      // the listing's line that opened the block
    std::uint16_t site = 0;  // an IF's entry in the task's blocks
  };

  std::uint16_t here() const { return static_cast<std::uint16_t>(code_.code.size()); }
  // Adds a line to the listing at `depth` and returns its number.
  std::uint16_t addLine(std::string text, int depth);
  std::uint16_t addLine(std::string text) { return addLine(std::move(text), depth()); }
  int depth() const { return static_cast<int>(open_.size()); }
  // Appends `command` as part of listing line `line`.
  void emit(const Instruction& command, std::uint16_t line);
  // Adds a block to the task and returns its number.
  std::uint16_t addBlock(const BlockSite& block);
  void patch(std::uint16_t at, std::uint16_t target);
  const OpenBlock& innermost(std::string_view operation, Block expected, Block alternative);
  // Ends the listing of a block's body: one the brick holds with no command in it (another
  // program may send one) reads "nothing", as the language writes an empty block on purpose.
  void endBody(const OpenBlock& block);
  void closeLoop(std::string_view operation, Block kind);
  static std::string_view name(Block block);

  // Counts the calls of the recording, so that each command knows the call that made it.
  void called() { ++calls_; }

  bool active_ = false;
  int task_ = 0;
  std::uint16_t calls_ = 0;
  TaskCode code_;
  std::vector<OpenBlock> open_;
};

}  // namespace kel::sim
