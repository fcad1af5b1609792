#include "panel/program_view.h"

namespace kel::sim {

namespace {

using view::Color;

constexpr Color kBackground{255, 255, 255};
constexpr Color kText{30, 30, 30};
constexpr Color kHeading{40, 60, 140};
constexpr Color kNote{170, 60, 0};
constexpr Color kMark{255, 236, 150};

}  // namespace

std::vector<ProgramLine> programLines(const ProgramView& view,
                                      const std::deque<TaskEndNote>& notes) {
  std::vector<ProgramLine> lines;
  for (const TaskEndNote& note : notes) lines.push_back({ProgramLine::Kind::note, 0, note.text()});
  lines.push_back({ProgramLine::Kind::heading, 0,
                   "Program " + std::to_string(view.program) +
                       (view.tasks.empty() ? ": no task downloaded." : "")});
  for (const TaskListing& task : view.tasks) {
    lines.push_back({ProgramLine::Kind::heading, 0,
                     "Task " + std::to_string(task.task) + (task.running ? " (running)" : "")});
    const auto& listing = task.code->listing.lines;
    for (std::size_t i = 0; i < listing.size(); ++i) {
      lines.push_back({ProgramLine::Kind::command, listing[i].depth + 1, listing[i].text,
                       task.currentLine == i});
    }
  }
  for (const VariableValue& variable : view.variables) {
    lines.push_back(
        {ProgramLine::Kind::variable, 0,
         "var " + std::to_string(variable.index) + " = " + std::to_string(variable.value)});
  }
  return lines;
}

std::string programText(const std::vector<ProgramLine>& lines) {
  std::string text;
  for (const ProgramLine& line : lines) {
    text += line.current ? "> " : "";
    text.append(static_cast<std::size_t>(2 * line.depth - (line.current ? 2 : 0)), ' ');
    text += line.text + "\n";
  }
  return text;
}

std::string programText(const ProgramView& view) {
  return programText(programLines(view, {}));
}

void paintProgram(view::Painter& painter, view::Size size, const std::vector<ProgramLine>& lines,
                  std::size_t firstLine) {
  painter.fillRect({0, 0, size.width, size.height}, kBackground);
  int top = 2;
  for (std::size_t i = firstLine; i < lines.size() && top < size.height; ++i) {
    const ProgramLine& line = lines[i];
    const view::Rect area{4 + 16 * line.depth, top, size.width - 8 - 16 * line.depth,
                          kProgramLineHeight};
    if (line.current) {
      painter.fillRect({0, top, size.width, kProgramLineHeight}, kMark);
      painter.text({0, top, 4 + 16 * line.depth, kProgramLineHeight}, ">", kText, 12,
                   view::TextAlign::center);
    }
    const Color color = line.kind == ProgramLine::Kind::heading ? kHeading
                        : line.kind == ProgramLine::Kind::note  ? kNote
                                                                : kText;
    painter.text(area, line.text, color, 12, view::TextAlign::left);
    top += kProgramLineHeight;
  }
}

}  // namespace kel::sim
