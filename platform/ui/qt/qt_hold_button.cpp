#include "platform/ui/qt/qt_hold_button.h"

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_spoken.h"

namespace kel::ui::qt {

QtHoldButton::QtHoldButton(HoldButton& button, EventDispatcher& events, QWidget* window)
    : QPushButton(window), button_(&button) {
  setObjectName(toQString(button.name()));
  setFocusPolicy(Qt::StrongFocus);
  // Qt reports the mouse and Space alike as pressed and released.
  connect(this, &QPushButton::pressed, this, [this, &events] { button_->pressed(true, events); });
  connect(this, &QPushButton::released, this, [this, &events] { button_->pressed(false, events); });
  changed();
  button_->setPeer(this);
}

QtHoldButton::~QtHoldButton() {
  button_->setPeer(nullptr);
}

void QtHoldButton::changed() {
  place(*this, *button_);
  setText(toQString(button_->caption()));
  setAccessibleName(spokenName(*button_, text()));
}

}  // namespace kel::ui::qt
