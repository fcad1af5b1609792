#pragma once

#include <string>

#include "platform/ui/component.h"
#include "platform/ui/text_metrics.h"

namespace kel::ui {

// A line of text. With autoSize on (the default) the label takes the size its text needs in
// its font, growing to the right from its left edge, so a longer number is never cut off.
class Label final : public Component {
 public:
  Label(std::string name, const TextMetrics& metrics)
      : Component(std::move(name), ComponentKind::label), metrics_(&metrics) {}

  const std::string& text() const noexcept { return text_; }
  void setText(std::string text);

  bool autoSize() const noexcept { return autoSize_; }
  void setAutoSize(bool on);

  // Sizes the label to its text now; the loader calls this once the label has its font.
  void adjustSize();

 private:
  const TextMetrics* metrics_;  // not owned: the toolkit outlives every form
  std::string text_;
  bool autoSize_ = true;
};

}  // namespace kel::ui
