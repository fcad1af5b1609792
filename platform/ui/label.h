#pragma once

#include <string>

#include "platform/ui/component.h"
#include "platform/ui/text_metrics.h"

namespace kel::ui {

// A line of text. The label takes the size its text needs in its font, growing to the right
// from its left edge, so a longer number is never cut off; one that wraps keeps the room it is
// given instead and breaks a longer text into lines there (a sentence beside a list).
class Label final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::label;

  Label(std::string name, const TextMetrics& metrics)
      : Component(std::move(name), kKind), metrics_(&metrics) {}

  const std::string& text() const noexcept { return text_; }
  // Sizes the label to the new text in the font it has now: the loader sets the font first.
  void setText(std::string text);
  bool wraps() const noexcept { return wraps_; }
  void setWraps(bool wraps) {
    wraps_ = wraps;
    changed();
  }

 private:
  const TextMetrics* metrics_;  // not owned: the toolkit outlives every form
  std::string text_;
  bool wraps_ = false;
};

}  // namespace kel::ui
