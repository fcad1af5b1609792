#pragma once

#include <windows.h>

#include <vector>

#include "platform/ui/text_list.h"
#include "platform/ui/win32/win32_components.h"

namespace kel::ui::win32 {

// The system's list box, one item a line, which the system's accessibility reads its items. A
// single click on an item picks it, whether it was selected before or not; the arrows only move
// through the list, and Enter picks (see the form).
class TextListPeer final : public ChildPeer {
 public:
  TextListPeer(TextList& list, const ChildContext& context, int id);
  ~TextListPeer() override;
  void changed() override;
  // Picks the selected item, as a click on it or Enter does.
  void activateSelected();

 private:
  static LRESULT CALLBACK watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR self);

  TextList* list_;
  std::vector<int> widths_;  // of each item's text, in pixels
};

}  // namespace kel::ui::win32
