#pragma once

#include <QPushButton>

#include "platform/ui/event_dispatcher.h"
#include "platform/ui/hold_button.h"

namespace kel::ui::qt {

// A button held down while the mouse or Space holds it.
class QtHoldButton final : public QPushButton, public ComponentPeer {
 public:
  QtHoldButton(HoldButton& button, EventDispatcher& events, QWidget* window);
  ~QtHoldButton() override;
  void changed() override;

 private:
  HoldButton* button_;
};

}  // namespace kel::ui::qt
