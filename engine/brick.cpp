#include "engine/brick.h"

#include <string>
#include <utility>

#include "engine/brick_error.h"
#include "engine/output_list.h"

namespace kel::sim {

namespace {

int checkInput(int input) {
  if (input < 0 || input >= kInputCount) {
    throw BrickError(Message("Input %1$s does not exist: inputs are 1 to 3.", input + 1));
  }
  return input;
}

}  // namespace

void Brick::requirePower() const {
  if (!powered()) throw BrickError(noAnswer());
}

bool Brick::advanceTo(VirtualTime target) {
  Operation operation(*this);
  if (debug_) return debug_->advance(target);
  return Interpreter::advanceTo(state_, target, sinks_);
}

void Brick::switchPower(bool on) {
  Operation operation(*this);
  change([on](BrickState& state, ChangeSinks& sinks) {
    if (!on) {
      Interpreter::stopAll(state, sinks);
      state.switchOutputs(kAllOutputs, false, sinks);
    }
    state.setPowered(on, sinks);
  });
}

void Brick::setLinkOpen(bool open) {
  Operation operation(*this);
  change([open](BrickState& state, ChangeSinks& sinks) { state.setLinkOpen(open, sinks); });
}

void Brick::pressTouch(int input, bool pressed) {
  Operation operation(*this);
  const int index = checkInput(input);
  change([&](BrickState& state, ChangeSinks& sinks) { state.setPressed(index, pressed, sinks); });
}

void Brick::setLightLevel(int input, int percent) {
  Operation operation(*this);
  const int index = checkInput(input);
  change(
      [&](BrickState& state, ChangeSinks& sinks) { state.setLightLevel(index, percent, sinks); });
}

void Brick::setRawLevel(int input, int level) {
  Operation operation(*this);
  const int index = checkInput(input);
  change([&](BrickState& state, ChangeSinks& sinks) { state.setRawLevel(index, level, sinks); });
}

void Brick::reset() {
  Operation operation(*this);
  change([](BrickState& state, ChangeSinks& sinks) {
    Interpreter::stopAll(state, sinks);
    state.switchOutputs(kAllOutputs, false, sinks);
    sinks.brickReset(state.now());
  });
}

void Brick::stopTasks() {
  Operation operation(*this);
  change([](BrickState& state, ChangeSinks& sinks) { Interpreter::stopAll(state, sinks); });
}

void Brick::execute(const Instruction& command) {
  Operation operation(*this);
  requirePower();
  change([&](BrickState& state, ChangeSinks& sinks) { state.apply(command, sinks); });
}

void Brick::selectProgram(int program) {
  Operation operation(*this);
  requirePower();
  change([program](BrickState& state, ChangeSinks& sinks) {
    if (program != state.selectedProgram()) Interpreter::stopAll(state, sinks);
    state.selectProgram(program, sinks);
  });
}

std::int16_t Brick::download(int task, TaskCode code) {
  Operation operation(*this);
  requirePower();
  const bool fits = code.code.size() <= kTaskCapacity;
  const auto stored = fits ? std::make_shared<const TaskCode>(std::move(code)) : nullptr;
  std::int16_t result = kDownloadTooLong;
  change([&](BrickState& state, ChangeSinks& sinks) {
    const std::int16_t number = state.countDownload();
    result = kDownloadTooLong;
    if (stored) {
      Interpreter::stop(state, task, sinks);
      state.store(task, stored, sinks);
      result = kDownloadDone;
    }
    sinks.log.download(number, result);
  });
  return result;
}

void Brick::startTask(int task) {
  Operation operation(*this);
  requirePower();
  if (!state_.taskCode(state_.selectedProgram(), task)) {
    throw BrickError(Message("Task %1$s of program %2$s has not been downloaded.", task,
                             state_.selectedProgram()));
  }
  change([task](BrickState& state, ChangeSinks& sinks) { Interpreter::start(state, task, sinks); });
  // Up to its first wait, at once; a debugger holding the brick decides when.
  advanceTo(now());
}

// Gone back in time, a debugged brick replays what the history and the watcher heard already;
// they hear of it again once it goes on past where it was.
void Brick::setHistory(History* history) {
  if (debug_) debug_->history_ = history;
  if (!debug_ || debug_->live()) sinks_.history = history;
}

void Brick::setTaskEndWatcher(TaskEndWatcher* watcher) {
  if (debug_) debug_->taskEnds_ = watcher;
  if (!debug_ || debug_->live()) sinks_.taskEnds = watcher;
}

void Brick::stopTask(int task) {
  Operation operation(*this);
  if (task < 0 || task >= kTaskCount) {
    throw BrickError(Message("Task %1$s is out of range 0 to %2$s.", task, kTaskCount - 1));
  }
  change([task](BrickState& state, ChangeSinks& sinks) {
    if (state.taskRunning(task)) Interpreter::stop(state, task, sinks);
  });
}

void Brick::setListener(BrickListener* listener) {
  listener_ = listener;
  sinks_.log.enable(listener != nullptr);
}

}  // namespace kel::sim
