#include "platform/ui/label.h"

namespace kel::ui {

void Label::setText(std::string text) {
  // A poll that reads the same value again must cost nothing: no measuring, no repaint.
  if (text == text_) return;
  text_ = std::move(text);
  if (autoSize_) {
    adjustSize();  // tells the peer as well
  } else {
    changed();
  }
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  if (autoSize_) adjustSize();
}

void Label::adjustSize() {
  const view::Size needed = metrics_->measureText(font(), text_);
  const view::Rect now = bounds();
  setBounds(view::Rect{now.left, now.top, needed.width, needed.height});
}

}  // namespace kel::ui
