#include "platform/ui/qt/qt_toggle.h"

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_spoken.h"

namespace kel::ui::qt {

QtToggle::QtToggle(Toggle& toggle, EventDispatcher& events, QWidget* window)
    : QCheckBox(window), toggle_(&toggle) {
  setObjectName(toQString(toggle.name()));
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QCheckBox::toggled, this, [this, &events](bool checked) {
    if (!reading_) toggle_->toggled(checked, events);
  });
  changed();
  toggle_->setPeer(this);
}

QtToggle::~QtToggle() {
  toggle_->setPeer(nullptr);
}

void QtToggle::changed() {
  reading_ = true;
  place(*this, *toggle_);
  setText(toQString(toggle_->caption()));
  setAccessibleName(spokenName(*toggle_, text()));
  setChecked(toggle_->checked());
  reading_ = false;
}

}  // namespace kel::ui::qt
