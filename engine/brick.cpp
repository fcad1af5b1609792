#include "engine/brick.h"

#include <string>
#include <utility>

#include "engine/brick_error.h"
#include "engine/output_list.h"

namespace kel::sim {

class Brick::Operation {
 public:
  explicit Operation(Brick& brick) : brick_(brick) { ++brick_.depth_; }
  ~Operation() {
    if (--brick_.depth_ == 0 && brick_.listener_) brick_.listener_->brickChanged();
  }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

 private:
  Brick& brick_;
};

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
  return Interpreter::advanceTo(state_, target, sinks_);
}

void Brick::switchPower(bool on) {
  Operation operation(*this);
  if (!on) {
    Interpreter::stopAll(state_, sinks_);
    state_.switchOutputs(kAllOutputs, false, sinks_);
  }
  state_.setPowered(on, sinks_);
}

void Brick::setLinkOpen(bool open) {
  Operation operation(*this);
  state_.setLinkOpen(open, sinks_);
}

void Brick::pressTouch(int input, bool pressed) {
  Operation operation(*this);
  state_.setPressed(checkInput(input), pressed, sinks_);
}

void Brick::setLightLevel(int input, int percent) {
  Operation operation(*this);
  state_.setLightLevel(checkInput(input), percent, sinks_);
}

void Brick::setRawLevel(int input, int level) {
  Operation operation(*this);
  state_.setRawLevel(checkInput(input), level, sinks_);
}

void Brick::reset() {
  Operation operation(*this);
  Interpreter::stopAll(state_, sinks_);
  state_.switchOutputs(kAllOutputs, false, sinks_);
  sinks_.brickReset(state_.now());
}

void Brick::execute(const Instruction& command) {
  Operation operation(*this);
  requirePower();
  state_.apply(command, sinks_);
}

void Brick::selectProgram(int program) {
  Operation operation(*this);
  requirePower();
  if (program != state_.selectedProgram()) Interpreter::stopAll(state_, sinks_);
  state_.selectProgram(program, sinks_);
}

std::int16_t Brick::download(int task, TaskCode code) {
  Operation operation(*this);
  requirePower();
  const std::int16_t number = state_.countDownload();
  std::int16_t result = kDownloadTooLong;
  if (code.code.size() <= kTaskCapacity) {
    Interpreter::stop(state_, task, sinks_);
    state_.store(task, std::make_shared<const TaskCode>(std::move(code)), sinks_);
    result = kDownloadDone;
  }
  sinks_.log.download(number, result);
  return result;
}

void Brick::startTask(int task) {
  Operation operation(*this);
  requirePower();
  if (!state_.taskCode(state_.selectedProgram(), task)) {
    throw BrickError(Message("Task %1$s of program %2$s has not been downloaded.", task,
                             state_.selectedProgram()));
  }
  Interpreter::start(state_, task, sinks_);
  Interpreter::advanceTo(state_, now(), sinks_);
}

void Brick::stopTask(int task) {
  Operation operation(*this);
  if (task < 0 || task >= kTaskCount) {
    throw BrickError(Message("Task %1$s is out of range 0 to %2$s.", task, kTaskCount - 1));
  }
  if (state_.taskRunning(task)) Interpreter::stop(state_, task, sinks_);
}

void Brick::setListener(BrickListener* listener) {
  listener_ = listener;
  sinks_.log.enable(listener != nullptr);
}

}  // namespace kel::sim
