#include "platform/ui/qt/qt_slider.h"

#include <algorithm>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_spoken.h"

namespace kel::ui::qt {

QtSlider::QtSlider(Slider& slider, EventDispatcher& events, QWidget* window)
    : QSlider(Qt::Horizontal, window), slider_(&slider) {
  setObjectName(toQString(slider.name()));
  setFocusPolicy(Qt::StrongFocus);
  // Every move a person makes, by mouse or keys, but not the program's own setValue.
  connect(this, &QSlider::valueChanged, this, [this, &events](int value) {
    if (!reading_) slider_->moved(value, events);
  });
  changed();
  slider_->setPeer(this);
}

QtSlider::~QtSlider() {
  slider_->setPeer(nullptr);
}

void QtSlider::changed() {
  reading_ = true;
  place(*this, *slider_);
  setRange(slider_->minimum(), slider_->maximum());
  setPageStep(std::max(1, (slider_->maximum() - slider_->minimum()) / 10));
  setValue(slider_->value());
  setAccessibleName(spokenName(*slider_, objectName()));
  reading_ = false;
}

}  // namespace kel::ui::qt
