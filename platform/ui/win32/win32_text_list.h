#pragma once

#include <windows.h>

#include <vector>

#include "platform/ui/text_list.h"
#include "platform/ui/win32/win32_components.h"

namespace kel::ui::win32 {

// system's accessibility reads its items.
class TextListPeer final : public ChildPeer {
 public:
  TextListPeer(TextList& list, const ChildContext& context, int id);
  ~TextListPeer() override;
  void changed() override;
  void command(WORD code) override;
  // Picks the selected item, as a click on it or Enter does.
  void activateSelected();

 private:
  TextList* list_;
  std::vector<int> widths_;  // of each item's text, in pixels
};

}  // namespace kel::ui::win32
