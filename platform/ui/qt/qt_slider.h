#pragma once

#include <QSlider>

#include "platform/ui/event_dispatcher.h"
#include "platform/ui/slider.h"

namespace kel::ui::qt {

// A slider as a QSlider; like every peer it is owned by its window, reads its component on
// every change and detaches when it goes.
class QtSlider final : public QSlider, public ComponentPeer {
 public:
  QtSlider(Slider& slider, EventDispatcher& events, QWidget* window);
  ~QtSlider() override;
  void changed() override;
  const Slider& component() const noexcept { return *slider_; }

 private:
  Slider* slider_;
  bool reading_ = false;  // set while the widget takes the component's value
};

}  // namespace kel::ui::qt
