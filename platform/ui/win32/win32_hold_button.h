#pragma once

#include <windows.h>

#include "platform/ui/hold_button.h"
#include "platform/ui/win32/win32_components.h"

namespace kel::ui::win32 {

// A push button that tells when it goes down and comes up: the button marks itself pushed
// (BM_SETSTATE) for the mouse and for Space alike, and this watches that.
class HoldButtonPeer final : public ChildPeer {
 public:
  HoldButtonPeer(HoldButton& button, const ChildContext& context, int id);
  ~HoldButtonPeer() override;
  void changed() override;

 private:
  static LRESULT CALLBACK watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR self);
  HoldButton* button_;
};

}  // namespace kel::ui::win32
