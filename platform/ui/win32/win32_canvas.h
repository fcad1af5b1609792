#pragma once

#include <windows.h>

#include "platform/ui/canvas.h"
#include "platform/ui/win32/win32_components.h"
#include "platform/ui/win32/window_classes.h"

namespace kel::ui::win32 {

// and Home, End, Page Up and Page Down while it has the focus (Tab goes on to the dialog
// manager), shows a focus rectangle then, and carries the canvas's text as its window text,
// which is what accessibility clients read of a window like this.
class CanvasPeer final : public ChildPeer, private MessageTarget {
 public:
  CanvasPeer(Canvas& canvas, const ChildContext& context, int id);
  ~CanvasPeer() override;
  void changed() override;

 private:
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept override;
  void paintInto(HDC dc);

  Canvas* canvas_;
  FontCache* fonts_;
  int wheelRest_ = 0;
};

}  // namespace kel::ui::win32
