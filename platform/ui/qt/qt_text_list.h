#pragma once

#include <QListWidget>

#include "platform/ui/event_dispatcher.h"
#include "platform/ui/text_list.h"

namespace kel::ui::qt {

// A list of lines of text, each an item for a screen reader.
class QtTextList final : public QListWidget, public ComponentPeer {
 public:
  QtTextList(TextList& list, EventDispatcher& events, QWidget* window);
  ~QtTextList() override;
  void changed() override;

 private:
  TextList* list_;
};

}  // namespace kel::ui::qt
