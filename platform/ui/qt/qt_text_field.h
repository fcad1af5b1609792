#pragma once

#include <QLineEdit>
#include <cstdint>

#include "platform/ui/event_dispatcher.h"
#include "platform/ui/text_field.h"

namespace kel::ui::qt {

// One line of text a person types; Enter in it is the component's own event.
class QtTextField final : public QLineEdit, public ComponentPeer {
 public:
  QtTextField(TextField& field, EventDispatcher& events, QWidget* window);
  ~QtTextField() override;
  void changed() override;

 private:
  TextField* field_;
  std::uint64_t textSeen_ = 0;
  std::uint64_t focusSeen_ = 0;
};

}  // namespace kel::ui::qt
