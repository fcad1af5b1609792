#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui {

// A value between a minimum and a maximum. The change event comes when a person moves it, not
// when the program sets it.
class Slider final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::slider;

  explicit Slider(std::string name) : Component(std::move(name), kKind) {}

  int minimum() const noexcept { return minimum_; }
  int maximum() const noexcept { return maximum_; }
  int value() const noexcept { return value_; }
  // The value is kept inside the range.
  void setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
    changed();
  }
  void setValue(int value) {
    const int clamped = std::clamp(value, minimum_, maximum_);
    if (clamped == value_) return;
    value_ = clamped;
    changed();
  }

  // The number each step stands for, from the minimum up (the speed slider's steps stand for 1x,
  // 2x, 5x, ...), for readers that read a slider's value as a number; empty: the step itself.
  const std::vector<int>& stepNumbers() const noexcept { return stepNumbers_; }
  void setStepNumbers(std::vector<int> numbers) { stepNumbers_ = std::move(numbers); }

  const Handler& onChange() const noexcept { return onChange_; }
  void setOnChange(Handler handler) { onChange_ = std::move(handler); }

  // Toolkit side: a person moved it to `value`; the handler runs through `events`.
  void moved(int value, EventDispatcher& events) {
    value_ = std::clamp(value, minimum_, maximum_);
    events.deliver(onChange_);
  }

 private:
  int minimum_ = 0;
  int maximum_ = 100;
  int value_ = 0;
  std::vector<int> stepNumbers_;
  Handler onChange_;
};

}  // namespace kel::ui
