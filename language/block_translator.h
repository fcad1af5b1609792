#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "language/brick_codes.h"
#include "language/compile.h"
#include "language/statement.h"

namespace kel::language {

// Turns the statements of a text into calls, following its blocks by indentation. It keeps the
// open blocks in a list, never on the call stack, so any depth of nesting costs only memory.
class BlockTranslator {
 public:
  explicit BlockTranslator(std::vector<Diagnostic>& diagnostics) : diagnostics_(diagnostics) {
    taskLines_.fill(0);
  }

  // One line that holds code, indented by `indent` characters.
  void place(const Statement& s, int indent, int line, int column);
  // A line whose code could not be read: it still takes part in the indentation, as a block
  // that may or may not have a body, so that one fault does not bring a row of others.
  void placeUnreadable(int indent, int line);
  void finish();

  Compiled result() &&;

 private:
  enum class Kind : std::uint8_t { top, task, block, elseBranch, unreadable };
  struct Frame {
    Kind kind = Kind::top;
    int openerIndent = -1;  // the indentation of the line that opened it
    int bodyIndent = 0;     // the indentation of the lines inside it
    std::optional<Call> closing;
    int line = 0;  // the line that opened it
  };

  void error(int line, int column, std::string message) {
    diagnostics_.push_back({{line, column}, std::move(message)});
  }
  Frame& top() { return frames_.back(); }
  // Ends the block `frame`: its closing call, and for a task its size check.
  void close(const Frame& frame);
  // Adds the call, noting the variables it names.
  void emit(const Call& call);
  void noteVariable(std::int16_t index);
  void openTask(int task, int indent, int line, bool named);
  // Settles the block the previous line opened, now that the next line shows whether it has a
  // body. Returns true when `s` (an else) went with it.
  bool settlePending(const Statement* s, int indent, int line);
  void placeElse(const Statement& s, int indent, int line, int column);
  void placeHeading(const Statement& s, int indent, int line, int column);

  std::vector<Diagnostic>& diagnostics_;
  std::vector<Call> calls_;
  std::vector<Frame> frames_{Frame{}};
  std::optional<Frame> pending_;  // a block opened by the line before, its body not yet seen
  std::optional<Frame> lastClosed_;
  int program_ = kDefaultProgram;
  int programLine_ = 0;
  int firstLine_ = 0;
  bool namedTaskSeen_ = false;
  std::vector<int> tasks_;
  std::array<int, codes::kTaskCount> taskLines_;
  int task_ = kDefaultTask;
  std::size_t places_ = 0;
  // The variables' values the panel lists below the tasks, and the variables the tasks use.
  struct VariableValue {
    int line;
    int column;
    std::int16_t index;
  };
  std::vector<VariableValue> values_;
  std::bitset<codes::kVariableCount> used_;
};

}  // namespace kel::language
