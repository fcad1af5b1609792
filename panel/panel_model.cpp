#include "panel/panel_model.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/brick_error.h"
#include "engine/command_text.h"
#include "panel/panel_words.h"
#include "platform/text/translate.h"
#include "platform/text/word_list.h"

namespace kel::panel {

namespace {

void noteVariable(std::set<int>& used, sim::Operand operand) {
  if (operand.kind == sim::OperandKind::variable) used.insert(operand.number);
}

// Collects variables written as well as read: setting variable 3 from variable 5 gives 3 and 5. An
// opcode that uses variables but has no case here would leave them out of the panel's list.
std::set<int> variablesUsed(const sim::TaskCode& code) {
  std::set<int> used;
  for (const sim::Instruction& command : code.code) {
    switch (command.op) {
      case sim::Opcode::setVariable:
      case sim::Opcode::addToVariable:
        used.insert(command.index);
        noteVariable(used, command.value);
        break;
      case sim::Opcode::delay:
      case sim::Opcode::repeatStart:
        noteVariable(used, command.value);
        break;
      case sim::Opcode::jumpUnless:
        noteVariable(used, command.value);
        noteVariable(used, command.right);
        break;
      default:
        break;
    }
  }
  return used;
}

}  // namespace

// An input without a sensor gets the raw level.
HandControl handControlFor(sim::SensorKind kind) {
  switch (kind) {
    case sim::SensorKind::touch:
      return HandControl::touch;
    case sim::SensorKind::light:
      return HandControl::light;
    case sim::SensorKind::none:
      break;
  }
  return HandControl::raw;
}

std::string TaskEndNote::text() const {
  const std::string outputs = sim::outputsText(leftOn);  // "A B C"
  std::vector<std::string> letters;
  for (std::size_t i = 0; i < outputs.size(); i += 2) letters.emplace_back(1, outputs[i]);
  // TRANSLATORS: %1$s is the task, %2$s the time it ended ("5.000 s"), %3$s the outputs it
  // left on ("A", "A and C"), whose number counts the form.
  return text::format(
      text::trn("Task %1$s ended at %2$s and left output %3$s on.",
                "Task %1$s ended at %2$s and left outputs %3$s on.", letters.size()),
      task, timeShown(at), text::andList(letters));
}

PanelModel::PanelModel(sim::BrickRuntime& runtime) : runtime_(runtime) {
  runtime_.setTaskEndWatcher(this);
}

PanelModel::~PanelModel() {
  runtime_.setTaskEndWatcher(nullptr);
  // Cleared only if this model has an observer set, so that one attached to the runtime directly
  // is not removed.
  if (observer_) runtime_.setObserver(nullptr);
}

void PanelModel::setObserver(Observer* observer) {
  observer_ = observer;
  runtime_.setObserver(observer);
}

ProgramView PanelModel::program() const {
  const sim::Brick& shown = brick();
  ProgramView view;
  view.program = shown.selectedProgram();
  std::set<int> used;
  for (int task = 0; task < sim::kTaskCount; ++task) {
    auto code = shown.taskCode(view.program, task);
    if (!code) continue;
    used.merge(variablesUsed(*code));
    TaskListing listing;
    listing.task = task;
    listing.code = code;
    listing.running = shown.taskRunning(task);
    if (const auto at = shown.taskPosition(task)) listing.currentLine = code->listing.lineAt(*at);
    if (const sim::BlockMarks& marks = shown.taskMarks(task); marks.code.get() == code.get())
      listing.marks = marks;
    view.tasks.push_back(std::move(listing));
  }
  for (const int index : used) view.variables.push_back({index, shown.variable(index)});
  return view;
}

void PanelModel::reset() {
  brick().reset();
  notes_.clear();
}

const std::deque<TaskEndNote>& PanelModel::endNotes() const {
  forgetEarlierRuns();
  return notes_;
}

void PanelModel::forgetEarlierRuns() const {
  const sim::Brick& shown = brick();
  // Compares code objects by identity. The note holds a weak pointer, so it does not keep replaced
  // code alive.
  std::erase_if(notes_, [&](const TaskEndNote& note) {
    return note.code.lock() != shown.taskCode(shown.selectedProgram(), note.task);
  });
}

void PanelModel::taskEnded(int task) {
  const sim::Brick& shown = brick();
  sim::OutputMask on = 0;
  for (int i = 0; i < sim::kOutputCount; ++i) {
    // One bit for each output: outputs 0 and 2 on give 1 + 4 = 5.
    if (shown.output(i).on) on = static_cast<sim::OutputMask>(on | (1u << i));
  }
  if (on == 0) return;
  // Runs before the new note is added, so that outdated notes do not push out current ones when
  // the list is full.
  forgetEarlierRuns();
  notes_.push_front({shown.now(), task, on, shown.taskCode(shown.selectedProgram(), task)});
  if (notes_.size() > kNoteCapacity) notes_.pop_back();
}

std::size_t PanelModel::checked(int input) {
  if (input < 0 || input >= sim::kInputCount) {
    throw sim::BrickError(Message("Input %1$s does not exist: inputs are 1 to 3.", input + 1));
  }
  return static_cast<std::size_t>(input);
}

HandControl PanelModel::handControl(int input) const {
  return handControlFor(brick().state().input(static_cast<int>(checked(input))).kind());
}

void PanelModel::note(sim::InputSignal signal, int input, int value) {
  handChanges_.push_back({brick().now(), signal, input, value});
  if (handChanges_.size() > kHandChangeCapacity) handChanges_.pop_front();
}

void PanelModel::pressFromHand(int input) {
  const std::size_t at = checked(input);
  const bool pressed = buttonDown_[at] || held_[at];
  const bool was = brick().state().input(input).pressed();
  brick().pressTouch(input, pressed);
  if (pressed != was) note(sim::InputSignal::touch, input, pressed ? 1 : 0);
}

void PanelModel::holdButton(int input, bool down) {
  buttonDown_[checked(input)] = down;
  pressFromHand(input);
}

void PanelModel::setHeld(int input, bool held) {
  held_[checked(input)] = held;
  pressFromHand(input);
}

void PanelModel::setLight(int input, int percent) {
  const int was = brick().state().input(static_cast<int>(checked(input))).lightLevel();
  brick().setLightLevel(input, percent);
  const int now = brick().state().input(input).lightLevel();
  if (now != was) note(sim::InputSignal::light, input, now);
}

void PanelModel::setRaw(int input, int level) {
  const int was = brick().state().input(static_cast<int>(checked(input))).rawLevel();
  brick().setRawLevel(input, level);
  const int now = brick().state().input(input).rawLevel();
  if (now != was) note(sim::InputSignal::raw, input, now);
}

std::string PanelModel::inputsFile() const {
  const sim::VirtualTime start = brick().runStarted();
  std::vector<sim::InputChange> run(handChanges_.begin(), handChanges_.end());
  for (sim::InputChange& change : run) change.at = std::max(change.at - start, sim::VirtualTime{});
  return sim::inputChangesCsv(run);
}

void PanelModel::setLevel(int input, int value) {
  // Asks for the sensor kind at each call, by the same rule that sets the slider's range in the
  // form, so 60 means 60 % on a light input and raw level 60 elsewhere.
  if (handControl(input) == HandControl::light) {
    setLight(input, value);
  } else {
    setRaw(input, value);
  }
}

}  // namespace kel::panel
