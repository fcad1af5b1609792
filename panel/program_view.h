#pragma once

#include <deque>
#include <string>
#include <vector>

#include "panel/panel_model.h"
#include "platform/view/geometry.h"
#include "platform/view/painter.h"

namespace kel::sim {

// One line of the program as the panel shows it.
struct ProgramLine {
  enum class Kind { note, heading, command, variable };
  Kind kind = Kind::command;
  int depth = 0;
  std::string text;
  bool current = false;  // a running task is at this command
};

// The notes about outputs left on, the program's heading, each task's heading and commands,
// then the variables the program uses.
std::vector<ProgramLine> programLines(const ProgramView& view,
                                      const std::deque<TaskEndNote>& notes);

// The program as one text, for screen readers and for tests: the same lines, two spaces per depth,
// "> " in front of the line a running task is at.
std::string programText(const std::vector<ProgramLine>& lines);
std::string programText(const ProgramView& view);  // without notes

inline constexpr int kProgramLineHeight = 16;

// Paints the lines from `firstLine` on, one per kProgramLineHeight, indented by depth; the line a
// task is at is marked.
void paintProgram(view::Painter& painter, view::Size size, const std::vector<ProgramLine>& lines,
                  std::size_t firstLine);

}  // namespace kel::sim
