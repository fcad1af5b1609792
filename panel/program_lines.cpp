#include "panel/program_lines.h"

#include <utility>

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

bool ProgramLines::update(const sim::Brick& brick) {
  bool changed = false;
  const auto set = [&changed](auto& field, auto value) {
    if (field == value) return;
    field = std::move(value);
    changed = true;
  };
  for (Listed& listed : tasks_) {
    const sim::Listing& listing = listed.code->listing;
    std::optional<std::size_t> current;
    if (const auto at = brick.taskPosition(listed.task)) {
      if (const auto line = listing.lineAt(*at)) current = listed.first + *line;
    }
    if (current != listed.current) {
      if (listed.current) lines_[*listed.current].current = false;
      if (current) lines_[*current].current = true;
      listed.current = current;
      changed = true;
    }
    // The marks of another run (of a task stored before) are not this task's to show.
    const sim::BlockMarks& marks = brick.taskMarks(listed.task);
    const bool ours = marks.code.get() == listed.code.get();
    for (const sim::BlockSite& block : listed.code->blocks) {
      if (block.line >= listing.lines.size()) continue;
      set(lines_[listed.first + block.line].mark,
          ours ? blockMarkText(block, marks) : std::string());
    }
  }
  const std::size_t variablesAt = lines_.size() - variables_.size();
  for (std::size_t i = 0; i < variables_.size(); ++i) {
    set(lines_[variablesAt + i].text, variableText({variables_[i], brick.variable(variables_[i])}));
  }
  return changed;
}

std::optional<std::size_t> ProgramLines::firstCurrent() const {
  for (const Listed& listed : tasks_) {
    if (listed.current) return listed.current;
  }
  return std::nullopt;
}

}  // namespace kel::panel
