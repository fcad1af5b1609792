// The editor's side of the debugger: breakpoints in the margin, Debug and the moves of a debugged
// run, the paused line marked and the moment it stands at beside the text. The debugger
// (debugger/debugger.h) holds the model and reaches the brick; this shows it and hands it the
// person's commands.
#include <string>
#include <vector>

#include "editor/editor_form.h"
#include "platform/text/translate.h"
#include "platform/text/word_list.h"

namespace kel::editor {

namespace {

using debugger::Debugger;
using text::format;
using text::tr;

std::string seconds(std::int32_t milliseconds) {
  return text::shown(text::Decimal{milliseconds, 3});
}

std::string linesListed(const std::vector<int>& lines) {
  std::vector<std::string> words;
  for (const int line : lines) words.push_back(std::to_string(line));
  return text::andList(words);
}

// A line of the moment, with the words that say the last move changed it.
std::string withChange(std::string line, bool changed) {
  // TRANSLATORS: a line beside the text of a debugged run that the last step changed.
  return changed ? format(tr("%1$s (changed)"), line) : line;
}

}  // namespace

void EditorForm::toggleBreakpoint(int line) {
  const int landed = debugger_.breakpoints().toggle(text(), line);
  if (landed == 0) {
    Status.setText(
        format(tr("No line from line %1$s on runs anything: no breakpoint was set."), line));
    return;
  }
  debugger_.breakpointsChanged();
  showBreakpoints();
  Status.setText(debugger_.breakpoints().at(landed) != nullptr
                     ? format(tr("Breakpoint on line %1$s."), landed)
                     : format(tr("The breakpoint on line %1$s is cleared."), landed));
}

void EditorForm::BreakpointClick() {
  toggleBreakpoint(Text.cursor().line);
}

void EditorForm::SetConditionClick() {
  const int line = Text.cursor().line;
  const std::string condition = ConditionText.text();
  int landed = 0;
  try {
    landed = debugger_.breakpoints().set(text(), line, condition);
  } catch (const debugger::ConditionError& fault) {
    Status.setText(format(tr("The condition has a fault at column %1$s, so no breakpoint was "
                             "set: %2$s"),
                          fault.column(), text::said(fault)));
    return;
  }
  if (landed == 0) {
    Status.setText(
        format(tr("No line from line %1$s on runs anything: no breakpoint was set."), line));
    return;
  }
  debugger_.breakpointsChanged();
  showBreakpoints();
  const debugger::Breakpoint* set = debugger_.breakpoints().at(landed);
  Status.setText(set->condition.empty()
                     ? format(tr("Breakpoint on line %1$s."), landed)
                     : format(tr("Breakpoint on line %1$s: the run pauses there where %2$s."),
                              landed, set->condition));
}

void EditorForm::showBreakpoints() {
  std::vector<ui::LineFlag> flags;
  std::vector<int> lines;
  for (const debugger::Breakpoint& b : debugger_.breakpoints().all()) {
    flags.push_back({b.line, !b.condition.empty()});
    lines.push_back(b.line);
  }
  Text.setBreakpoints(std::move(flags));
  // What a screen reader hears of the text beside its name: its breakpoints, where a run paused.
  std::vector<std::string> words;
  if (!lines.empty()) {
    words.push_back(
        format(text::trn("Breakpoint on line %1$s", "Breakpoints on lines %1$s", lines.size()),
               linesListed(lines)));
  }
  if (Text.pausedLine() > 0)
    words.push_back(format(tr("the run is paused at line %1$s"), Text.pausedLine()));
  std::string description;
  for (const std::string& part : words) description += (description.empty() ? "" : "; ") + part;
  Text.setAccessibleDescription(std::move(description));
}

bool EditorForm::startDebugging(bool stepping) {
  const language::Compiled compiled = check();
  if (!compiled.ok()) {
    const std::size_t errors = errorsOf(compiled);
    Status.setText(format(text::trn("%1$s fault found: nothing was sent, nothing runs.",
                                    "%1$s faults found: nothing was sent, nothing runs.", errors),
                          errors));
    return false;
  }
  downloaded_.reset();
  try {
    debugger_.start(text(), {}, stepping);
  } catch (const language::DownloadError& refused) {
    showRefusal(refused);
    throw;
  } catch (const kel::Error& refused) {
    // Another control, or a brick that cannot begin now (a download under way): nothing runs,
    // and the status says why.
    Status.setText(text::said(refused));
    return false;
  }
  downloaded_ = text();
  ownDownloads_ = downloadsDone_;
  lastProgram_ = compiled.program;
  return true;
}

void EditorForm::debugging(Start start, const std::function<void()>& act) {
  if (!debugger_.held()) {
    if (start == Start::no) {
      Status.setText(std::string(tr("No program is being debugged: Debug (F5) starts one.")));
      return;
    }
    startDebugging(start == Start::stepping);
    return;
  }
  act();
}

void EditorForm::endDebugging(Debugger::Why why) {
  if (debugger_.held()) debugger_.stop(why);
}

void EditorForm::DebugClick() {
  // Debug again while a run is held starts it afresh from the text as it is.
  endDebugging(Debugger::Why::asked);
  startDebugging(false);
}

void EditorForm::DebugKey() {
  if (debugger_.paused()) return ContinueClick();
  if (!debugger_.held()) DebugClick();
}

void EditorForm::ContinueClick() {
  debugging(Start::running, [this] { debugger_.resume(); });
}

void EditorForm::StepClick() {
  debugging(Start::stepping, [this] { debugger_.step(); });
}

void EditorForm::StepBackClick() {
  debugging(Start::no, [this] { debugger_.stepBack(); });
}

void EditorForm::ContinueBackClick() {
  debugging(Start::no, [this] { debugger_.continueBack(); });
}

void EditorForm::DebugTimerTimer() {
  debugger_.poll();
}

void EditorForm::MomentClick() {
  const int item = Moment.activated();
  if (item < 0 || static_cast<std::size_t>(item) >= momentVariables_.size()) return;
  const int index = momentVariables_[static_cast<std::size_t>(item)];
  if (index < 0) return;
  chosenVariable_ = index;
  for (const debugger::Shown::Variable& v : debugger_.shown().variables)
    if (v.index == index) ValueText.setText(std::to_string(v.value));
  // The row says whose value it takes; the status goes on saying where the run stands.
  component<ui::Label>("ValueLabel").setText("var " + std::to_string(index) + " =");
  ValueText.focus();
}

void EditorForm::SetValueClick() {
  if (chosenVariable_ < 0) {
    Status.setText(
        std::string(tr("Choose a variable in the list of the run first: the value goes to it.")));
    return;
  }
  try {
    debugger_.setVariable(chosenVariable_, ValueText.text());
  } catch (const kel::Error& refused) {
    // A value the brick cannot take, or no run paused: the variable keeps its value.
    Status.setText(text::said(refused));
  }
}

void EditorForm::debuggerChanged() {
  const debugger::Shown& shown = debugger_.shown();
  DebugTimer.setEnabled(shown.held);
  if (!shown.status.empty()) Status.setText(shown.status);
  const int paused = shown.paused ? shown.line : 0;
  Text.setPausedLine(paused);
  // The line about to run is brought into view once each time the run pauses somewhere new;
  // the caret stays where a person puts it in between.
  if (paused > 0 && paused != pausedShown_) {
    Text.select({{paused, 1}, {paused, 1}}, false);
    showLineCalls();
  }
  pausedShown_ = paused;
  showBreakpoints();
  showMoment();
}

void EditorForm::showMoment() {
  const debugger::Shown& shown = debugger_.shown();
  std::vector<std::string> lines;
  momentVariables_.clear();
  const auto add = [&](std::string line, int variable) {
    lines.push_back(std::move(line));
    momentVariables_.push_back(variable);
  };
  if (!shown.held) {
    add(std::string(tr("Debug (F5) starts a run.")), -1);
    if (chosenVariable_ >= 0) {
      chosenVariable_ = -1;
      component<ui::Label>("ValueLabel").setText(std::string(tr("Value:")));
      ValueText.setText({});
    }
    Moment.setLines(std::move(lines));
    return;
  }
  add(format(tr("Time: %1$s s"), seconds(shown.time)), -1);
  for (std::size_t task = 0; task < shown.lines.size(); ++task) {
    if (shown.lines[task] > 0)
      add(format(tr("Task %1$s at line %2$s"), task, shown.lines[task]), -1);
  }
  for (const debugger::Shown::Variable& v : shown.variables)
    add(withChange("var " + std::to_string(v.index) + " = " + std::to_string(v.value), v.changed),
        v.index);
  for (std::size_t i = 0; i < shown.outputs.size(); ++i) {
    const debugger::Shown::Output& o = shown.outputs[i];
    add(withChange(
            format(tr("Output %1$s: %2$s, %3$s"), std::string(1, static_cast<char>('A' + i)),
                   o.on ? text::trc("output", "on") : text::trc("output", "off"),
                   o.forward ? text::trc("output", "forward") : text::trc("output", "reverse")),
            o.changed),
        -1);
  }
  for (std::size_t i = 0; i < shown.readings.size(); ++i) {
    add(withChange(format(tr("Input %1$s reads %2$s"), i + 1, shown.readings[i].value),
                   shown.readings[i].changed),
        -1);
  }
  Moment.setLines(std::move(lines));
}

}  // namespace kel::editor
