#include "panel/program_lines.h"

namespace kel::panel {

void ProgramLines::rebuild(const PanelModel& model) {
  const ProgramView view = model.program();
  std::vector<std::size_t> starts;
  lines_ = programLines(view, model.endNotes(), &starts);
  tasks_.clear();
  for (std::size_t i = 0; i < view.tasks.size(); ++i) {
    const TaskListing& task = view.tasks[i];
    Listed& listed = tasks_.emplace_back(Listed{task.task, task.code, starts[i], std::nullopt});
    if (task.currentLine) listed.current = starts[i] + *task.currentLine;
  }
  variables_.clear();
  for (const VariableValue& variable : view.variables) variables_.push_back(variable.index);
}

void ProgramLines::update(const sim::Brick& brick) {
  for (Listed& listed : tasks_) {
    if (listed.current) lines_[*listed.current].current = false;
    listed.current.reset();
    const sim::Listing& listing = listed.code->listing;
    if (const auto at = brick.taskPosition(listed.task)) {
      if (const auto line = listing.lineAt(*at)) {
        listed.current = listed.first + *line;
        lines_[*listed.current].current = true;
      }
    }
    // The marks of another run (of a task stored before) are not this task's to show.
    const sim::BlockMarks& marks = brick.taskMarks(listed.task);
    const bool ours = marks.code.get() == listed.code.get();
    for (const sim::BlockSite& block : listed.code->blocks) {
      if (block.line >= listing.lines.size()) continue;
      lines_[listed.first + block.line].mark = ours ? blockMarkText(block, marks) : std::string();
    }
  }
  const std::size_t variablesAt = lines_.size() - variables_.size();
  for (std::size_t i = 0; i < variables_.size(); ++i) {
    lines_[variablesAt + i].text = variableText({variables_[i], brick.variable(variables_[i])});
  }
}

std::optional<std::size_t> ProgramLines::firstCurrent() const {
  for (const Listed& listed : tasks_) {
    if (listed.current) return listed.current;
  }
  return std::nullopt;
}

}  // namespace kel::panel
