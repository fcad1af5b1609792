#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "panel/panel_model.h"
#include "platform/view/geometry.h"
#include "platform/view/painter.h"

namespace kel::panel {

// One line of the program as the panel shows it.
struct ProgramLine {
  enum class Kind { note, heading, command, variable };
  Kind kind = Kind::command;
  int depth = 0;
  std::string text;
  bool current = false;  // a running task is at this command
  // What the panel says of the line, a comment after it: what the block it opens did last
  // ("pass 2 of 5"), a running task's heading's "running".
  std::string mark{};
};

// What a block did on its task's latest run, in words: a REPEAT's pass ("pass 2 of 5"), a
// WHILE's test and pass ("true, pass 3"), the way an IF went ("false, took else (test 2)").
// Empty before the block was reached.
std::string blockMarkText(const sim::BlockSite& block, const sim::BlockMarks& marks);

// The notes about outputs left on (as comments), the program's heading, each task's heading and
// commands, then the variables the program uses. `taskStarts`, when given, gets the line of each
// listed task's first command.
std::vector<ProgramLine> programLines(const ProgramView& view, const std::deque<TaskEndNote>& notes,
                                      std::vector<std::size_t>* taskStarts = nullptr);
// A variable's line: "var 3 = 11".
std::string variableText(const VariableValue& variable);

// The program as one text, for screen readers and for tests: the same lines, two spaces per depth,
// "> " in front of the line a running task is at, and a line's mark after "  # ", where a
// program text has its comments, so the text still reads as the program in every language.
std::string programText(const std::vector<ProgramLine>& lines);
std::string programText(const ProgramView& view);  // without notes

inline constexpr int kProgramLineHeight = 16;
inline constexpr int kScrollBarWidth = 10;

// How many whole lines a view of `size` shows.
std::size_t programLinesShown(view::Size size);
// The first line that brings `line` into a view showing `shown` lines from `firstLine` on: the
// same one when it is in view already.
std::size_t bringIntoView(std::size_t firstLine, std::size_t line, std::size_t shown);
// The first line a press at `at` on the scroll bar asks for, when it is on the bar (there is one
// only when the lines do not all fit).
std::optional<std::size_t> scrollBarAt(view::Point at, view::Size size, std::size_t lineCount);

// Paints the lines from `firstLine` on, one per kProgramLineHeight, indented by depth; the line a
// task is at is marked. When they do not all fit, a scroll bar on the right shows which part is in
// view.
void paintProgram(view::Painter& painter, view::Size size, const std::vector<ProgramLine>& lines,
                  std::size_t firstLine);

}  // namespace kel::panel
