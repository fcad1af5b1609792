/*
 * Turns what happens in the brick into what a panel can show, and a person's actions into calls on
 * the brick. The watcher callbacks add samples and end notes and raise the revision; notify
 * compares that count with the one it last saw and passes a change on to the observer. The clock
 * controls change how real time maps to virtual time, and follow then advances the brick to the
 * result.
 */
#include "simulator/panel_model.h"

#include <algorithm>
#include <set>

#include "simulator/brick_error.h"
#include "simulator/command_text.h"
#include "simulator/time_text.h"

namespace kel::sim {

namespace {

// The coding must match outputChanged, 1 for on or forward and 0 otherwise, as both feed the same
// history.
SignalValues signalsOf(const Brick& brick) {
  SignalValues values{};
  for (int i = 0; i < kOutputCount; ++i) {
    values[static_cast<std::size_t>(powerSignal(i))] = brick.output(i).on ? 1 : 0;
    values[static_cast<std::size_t>(directionSignal(i))] = brick.output(i).forward ? 1 : 0;
  }
  for (int i = 0; i < kInputCount; ++i) {
    values[static_cast<std::size_t>(readingSignal(i))] = brick.inputValue(i);
  }
  return values;
}

void noteVariable(std::set<int>& used, Operand operand) {
  if (operand.kind == OperandKind::variable) used.insert(operand.number);
}

// The target of a set or add is always a variable; an operand counts only when it is of the
// variable kind. Setting variable 3 from variable 5 gives {3, 5}, setting it to the constant 5
// gives {3}.
std::set<int> variablesUsed(const TaskCode& code) {
  std::set<int> used;
  for (const Instruction& command : code.code) {
    if (command.op == Opcode::setVariable || command.op == Opcode::addToVariable) {
      used.insert(command.index);
    }
    switch (command.op) {
      case Opcode::setVariable:
      case Opcode::addToVariable:
      case Opcode::delay:
      case Opcode::repeatStart:
        noteVariable(used, command.value);
        break;
      case Opcode::jumpUnless:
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

HandControl handControlFor(SensorKind kind) {
  switch (kind) {
    case SensorKind::touch:
      return HandControl::touch;
    case SensorKind::light:
      return HandControl::light;
    case SensorKind::none:
      break;
  }
  return HandControl::raw;
}

std::string TaskEndNote::text() const {
  const std::string outputs = outputsText(leftOn);
  const bool several = outputs.size() > 1;
  std::string names = outputs;
  if (several) {  // "A B C" -> "A, B and C"
    names.clear();
    // Names stand at even positions. "A B C" has size 5: B at 2 gets a comma since 4 < 5, C at 4
    // gets "and" since 6 is past the end.
    for (std::size_t i = 0; i < outputs.size(); i += 2) {
      if (i > 0) names += i + 2 < outputs.size() ? ", " : " and ";
      names += outputs[i];
    }
  }
  return "Task " + std::to_string(task) + " ended at " + timeText(at) + " and left output" +
         (several ? "s " : " ") + names + " on.";
}

PanelModel::PanelModel(Brick& brick, VirtualClock::Real now) : brick_(brick) {
  // The callbacks report changes, so the history needs the present signals as its start before the
  // watcher is attached.
  history_.restart(brick_.now(), signalsOf(brick_));
  clock_.anchor(now, brick_.now());
  brick_.setWatcher(this);
}

PanelModel::~PanelModel() {
  // The brick is not owned and may outlive the model; left attached, it would call into a
  // destroyed watcher.
  brick_.setWatcher(nullptr);
}

ProgramView PanelModel::program() const {
  ProgramView view;
  view.program = brick_.selectedProgram();
  std::set<int> used;
  for (int task = 0; task < kTaskCount; ++task) {
    auto code = brick_.taskCode(view.program, task);
    if (!code) continue;
    used.merge(variablesUsed(*code));
    TaskListing listing;
    listing.task = task;
    listing.code = code;
    listing.running = brick_.taskRunning(task);
    if (const auto at = brick_.taskPosition(task)) listing.currentLine = code->listing.lineAt(*at);
    view.tasks.push_back(std::move(listing));
  }
  // The set gives each variable once, in ascending order, however many tasks use it.
  for (const int index : used) view.variables.push_back({index, brick_.variable(index)});
  return view;
}

void PanelModel::outputChanged(int output, OutputState state) {
  history_.record(brick_.now(), powerSignal(output), state.on ? 1 : 0);
  history_.record(brick_.now(), directionSignal(output), state.forward ? 1 : 0);
  ++revision_;
}

void PanelModel::readingChanged(int input, std::int16_t value) {
  history_.record(brick_.now(), readingSignal(input), value);
  ++revision_;
}

void PanelModel::taskEnded(int task) {
  OutputMask on = 0;
  for (int i = 0; i < kOutputCount; ++i) {
    if (brick_.output(i).on) on = static_cast<OutputMask>(on | (1u << i));
  }
  if (on == 0) return;
  notes_.push_front({brick_.now(), task, on});
  if (notes_.size() > kNoteCapacity) notes_.pop_back();
  ++revision_;
}

std::size_t PanelModel::checked(int input) {
  if (input < 0 || input >= kInputCount) {
    throw BrickError("Input " + std::to_string(input + 1) + " does not exist: inputs are 1 to 3.");
  }
  return static_cast<std::size_t>(input);
}

HandControl PanelModel::handControl(int input) const {
  return handControlFor(brick_.state().input(static_cast<int>(checked(input))).kind());
}

void PanelModel::pressFromHand(int input) {
  const std::size_t at = checked(input);
  brick_.pressTouch(input, buttonDown_[at] || held_[at]);
}

void PanelModel::holdButton(int input, bool down) {
  // checked throws before the write, so a bad index changes neither the array nor the brick.
  buttonDown_[checked(input)] = down;
  pressFromHand(input);
}

void PanelModel::setHeld(int input, bool held) {
  held_[checked(input)] = held;
  pressFromHand(input);
}

void PanelModel::setLight(int input, int percent) {
  brick_.setLightLevel(input, percent);
}

void PanelModel::setRaw(int input, int level) {
  brick_.setRawLevel(input, level);
}

void PanelModel::notify() {
  const std::uint64_t now = revision();
  if (!clockChanged_ && now == notified_) return;
  // Both marks are settled before the callback, so a change the observer itself makes still counts
  // as new at the next notify.
  notified_ = now;
  clockChanged_ = false;
  if (observer_) observer_->panelChanged();
}

void PanelModel::follow(VirtualClock::Real now) {
  brick_.advanceTo(clock_.at(now));
}

void PanelModel::pause(VirtualClock::Real now) {
  follow(now);
  clock_.pause(now);
  // Pausing need not move the revision, so this flag makes notify tell the observer all the same.
  clockChanged_ = true;
  follow(now);
}

void PanelModel::resume(VirtualClock::Real now) {
  // The brick may stand ahead of the paused clock (advanced by hand); go on from there.
  clock_.moveTo(brick_.now(), now);
  clock_.resume(now);
  clockChanged_ = true;
  follow(now);
}

void PanelModel::setSpeed(int factor, VirtualClock::Real now) {
  // Brings the brick up to now while the clock still has its old speed.
  follow(now);
  clock_.setSpeed(factor, now);
  clockChanged_ = true;
  follow(now);
}

std::optional<VirtualTime> PanelModel::step(VirtualClock::Real now) {
  pause(now);
  // Asked only after the pause, which has already run what was due up to now.
  const auto due = brick_.nextDue();
  if (!due) return std::nullopt;
  clock_.moveTo(*due, now);
  follow(now);
  return due;
}

}  // namespace kel::sim
