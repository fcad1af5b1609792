#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "language/brick_codes.h"
#include "language/compile.h"
#include "language/source_lines.h"
#include "language/statement.h"

namespace kel::language {

// Turns the statements of a text into calls, following its blocks by indentation. It keeps the
// open blocks in a list, never on the call stack, so any depth of nesting costs only memory.
// A line whose indentation is at fault gets one error and is taken where it most likely
// belongs, so that the lines after it are judged as the text means them, without follow-on
// errors.
class BlockTranslator {
 public:
  explicit BlockTranslator(std::vector<Diagnostic>& diagnostics) : diagnostics_(diagnostics) {
    taskLines_.fill(0);
  }

  // One line that holds code.
  void place(const Statement& s, const SourceLine& line);
  // A line whose code could not be read: it still takes part in the indentation, as a block
  // that may or may not have a body, so that one fault does not bring a row of others.
  void placeUnreadable(const SourceLine& line);
  void finish();

  Compiled result() &&;

 private:
  enum class Kind : std::uint8_t { top, task, block, elseBranch, unreadable };
  // The body of a block whose first line's indentation was at fault: the next line of known
  // indentation deeper than the block's own line settles it.
  static constexpr int kUnsettled = -2;
  struct Frame {
    Kind kind = Kind::top;
    int openerIndent = -1;  // the indentation of the line that opened it
    int bodyIndent = 0;     // the indentation of the lines inside it, or kUnsettled
    std::optional<Call> closing;
    int line = 0;  // the line that opened it
    int column = 1;
  };

  void error(int line, int column, std::string message) {
    diagnostics_.push_back({{line, column}, std::move(message)});
  }
  Frame& top() { return frames_.back(); }
  static bool isIf(const Frame& frame) {
    return frame.kind == Kind::block && frame.closing &&
           frame.closing->op == brick_interface::Op::CloseIfBlock;
  }
  // Ends the block `frame`: its closing call, and for a task its size check.
  void close(const Frame& frame);
  // A block heading that got no line inside it is an error; a task may be empty.
  void reportEmpty(const Frame& frame);
  void closeEmpty(const Frame& frame) {
    reportEmpty(frame);
    close(frame);
  }
  // Closes the blocks inside frames_[frame], innermost first.
  void closeAbove(std::size_t frame);
  // Adds the call, noting the variables it names.
  void emit(const Call& call);
  void noteVariable(std::int16_t index);
  void openTask(int task, int indent, int line, bool named);

  // Where a line of known indentation goes: the blocks it leaves are closed, the block the line
  // before opened gets its body. Returns false when the indentation lines up with no block, with
  // its error for a line that could be read; `elseTaken` when `s` (an else) went with its if.
  bool enter(const Statement* s, const SourceLine& line, bool& elseTaken);
  // Where a line goes whose indentation cannot be told: into the block the line before opened,
  // else into the innermost one. Returns the indentation it is taken to have.
  int enterAnywhere(const Statement* s, const SourceLine& line, bool& elseTaken);
  // Where `line` goes, by enter or enterAnywhere; returns the indentation it is taken to have.
  int locate(const Statement* s, const SourceLine& line, bool& elseTaken);
  // An else goes with the if of frames_[ifFrame], or of pending_ (whose then-branch is empty).
  void takeElse(const Statement& s, std::size_t ifFrame, int line, int column);
  void takeElseOfPending(const Statement& s, int line, int column);
  void openElse(const Statement& s, const Frame& ifFrame, int line, int column);
  // "0 or 4 spaces": the depths of the open blocks' lines, for a line that fits none.
  std::string levelsText(char blank) const;

  void placeElse(int indent, int line, int column);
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
