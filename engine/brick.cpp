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
    throw BrickError("Input " + std::to_string(input + 1) + " does not exist: inputs are 1 to 3.");
  }
  return input;
}

}  // namespace

void Brick::requirePower() const {
  if (!powered_) throw BrickError(noAnswer());
}

Brick::Brick() = default;

bool Brick::advanceTo(VirtualTime target) {
  Operation operation(*this);
  return interpreter_.advanceTo(target);
}

void Brick::switchPower(bool on) {
  Operation operation(*this);
  if (!on) {
    interpreter_.stopAll();
    state_.switchOutputs(kAllOutputs, false);
  }
  powered_ = on;
}

void Brick::setLinkOpen(bool open) {
  Operation operation(*this);
  linkOpen_ = open;
}

void Brick::pressTouch(int input, bool pressed) {
  Operation operation(*this);
  state_.setPressed(checkInput(input), pressed);
}

void Brick::setLightLevel(int input, int percent) {
  Operation operation(*this);
  state_.setLightLevel(checkInput(input), percent);
}

void Brick::setRawLevel(int input, int level) {
  Operation operation(*this);
  state_.setRawLevel(checkInput(input), level);
}

void Brick::reset() {
  Operation operation(*this);
  interpreter_.stopAll();
  state_.switchOutputs(kAllOutputs, false);
  state_.resetDone();
}

void Brick::execute(const Instruction& command) {
  Operation operation(*this);
  requirePower();
  state_.apply(command);
}

void Brick::selectProgram(int program) {
  Operation operation(*this);
  requirePower();
  if (program != selected_) interpreter_.stopAll();
  selected_ = program;
}

bool Brick::downloaded(int program, int task) const {
  return programs_[static_cast<std::size_t>(program)][static_cast<std::size_t>(task)] != nullptr;
}

std::int16_t Brick::download(int task, TaskCode code) {
  Operation operation(*this);
  requirePower();
  downloads_ = static_cast<std::int16_t>(downloads_ == INT16_MAX ? 1 : downloads_ + 1);
  std::int16_t result = kDownloadTooLong;
  if (code.code.size() <= kTaskCapacity) {
    interpreter_.stop(task);
    programs_[static_cast<std::size_t>(selected_)][static_cast<std::size_t>(task)] =
        std::make_shared<const TaskCode>(std::move(code));
    result = kDownloadDone;
  }
  state_.changes().download(downloads_, result);
  return result;
}

void Brick::startTask(int task) {
  Operation operation(*this);
  requirePower();
  const auto& code = programs_[static_cast<std::size_t>(selected_)][static_cast<std::size_t>(task)];
  if (!code) {
    throw BrickError(
        Message("Task %1$s of program %2$s has not been downloaded.", task, selected_));
  }
  interpreter_.start(task, code);
  interpreter_.advanceTo(now());
}

void Brick::setListener(BrickListener* listener) {
  listener_ = listener;
  state_.changes().enable(listener != nullptr);
}

}  // namespace kel::sim
