#pragma once

#include <windows.h>

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_list.h"
#include "platform/ui/toggle.h"
#include "platform/ui/win32/win32_components.h"
#include "platform/ui/win32/window_classes.h"

// The native parts of the components a second window such as a panel needs: the system's own
// track bar, check box, push button and list box where one fits, and a window of our own class
// for a painted canvas. Like the plain ones, each reads its component on every change and lets
// go of it when it goes; every one is a tab stop when its component is.
namespace kel::ui::win32 {

// A track bar: the arrows, Page Up, Page Down, Home and End move it, and so does the mouse.
class SliderPeer final : public ChildPeer {
 public:
  SliderPeer(Slider& slider, const ChildContext& context, int id);
  ~SliderPeer() override;
  void changed() override;
  void scrolled() override;

 private:
  Slider* slider_;
};

// A check box; Space toggles it.
class TogglePeer final : public ChildPeer {
 public:
  TogglePeer(Toggle& toggle, const ChildContext& context, int id);
  ~TogglePeer() override;
  void changed() override;
  void command(WORD code) override;

 private:
  Toggle* toggle_;
};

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

// A list box of the lines, read-only; a person moves through it with the keys, and the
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

// A window of our own class, painted through a GdiPainter off screen first. It takes the arrows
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
