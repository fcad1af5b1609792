#include "platform/ui/win32/win32_hold_button.h"

#include <commctrl.h>

#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

constexpr UINT_PTR kHoldWatch = 1;

}  // namespace

HoldButtonPeer::HoldButtonPeer(HoldButton& button, const ChildContext& context, int id)
    : ChildPeer(button, context, id, L"BUTTON", BS_PUSHBUTTON | tabStop(button)), button_(&button) {
  SetWindowSubclass(handle(), &HoldButtonPeer::watch, kHoldWatch,
                    reinterpret_cast<DWORD_PTR>(this));
  changed();
  button_->setPeer(this);
}

HoldButtonPeer::~HoldButtonPeer() {
  RemoveWindowSubclass(handle(), &HoldButtonPeer::watch, kHoldWatch);
  button_->setPeer(nullptr);
}

void HoldButtonPeer::changed() {
  show(button_->caption());
}

LRESULT CALLBACK HoldButtonPeer::watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  // Pushed by the mouse or Space, released when either lets go (or the focus leaves); a
  // disabled button is never pushed.
  if (message == BM_SETSTATE) {
    auto* peer = reinterpret_cast<HoldButtonPeer*>(self);
    peer->button_->pressed(wParam != FALSE, peer->events());
  }
  return result;
}

}  // namespace kel::ui::win32
