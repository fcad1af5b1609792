#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/win32/win32_components.h"
#include "platform/ui/win32/window_classes.h"

namespace kel::ui::win32 {

// A window of our own class, painted through a GdiPainter off screen first. It takes the arrows
// and Home, End, Page Up and Page Down while it has the focus (Tab goes on to the dialog
// manager), shows a focus rectangle then, and answers for its window text with the canvas's
// words, made as they are asked for: that text is what accessibility clients read of a window
// like this.
class CanvasPeer final : public ChildPeer, private MessageTarget {
 public:
  CanvasPeer(Canvas& canvas, const ChildContext& context, int id);
  ~CanvasPeer() override;
  void changed() override;

 private:
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept override;
  void paintInto(HDC dc);
  // The canvas's words as its window text; empty when making them failed (which is reported).
  std::wstring words() noexcept;

  Canvas* canvas_;
  FontCache* fonts_;
  int wheelRest_ = 0;
};

}  // namespace kel::ui::win32
