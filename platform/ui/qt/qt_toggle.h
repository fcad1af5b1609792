#pragma once

#include <QCheckBox>

#include "platform/ui/event_dispatcher.h"
#include "platform/ui/toggle.h"

namespace kel::ui::qt {

// A toggle as a check box.
class QtToggle final : public QCheckBox, public ComponentPeer {
 public:
  QtToggle(Toggle& toggle, EventDispatcher& events, QWidget* window);
  ~QtToggle() override;
  void changed() override;

 private:
  Toggle* toggle_;
  bool reading_ = false;
};

}  // namespace kel::ui::qt
