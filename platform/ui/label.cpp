#include "platform/ui/label.h"

namespace kel::ui {

void Label::setText(std::string text) {
  // A poll that reads the same value again must cost nothing: no measuring, no repaint.
  if (text == text_) return;
  text_ = std::move(text);
  if (wraps_) return changed();
  const view::Size needed = metrics_->measureText(font(), text_);
  const view::Rect now = bounds();
  setBounds(view::Rect{now.left, now.top, needed.width, needed.height});  // tells the peer as well
}

}  // namespace kel::ui
