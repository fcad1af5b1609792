#include "platform/ui/win32/guest_keys.h"

#include "platform/com/errors.h"
#include "platform/ui/win32/window_classes.h"

namespace kel::ui::win32 {

GuestKeys::GuestKeys()
    : hook_(SetWindowsHookExW(WH_GETMESSAGE, &GuestKeys::hook, nullptr, GetCurrentThreadId())) {
  if (!hook_) com::throwLastError(GetLastError());
}

GuestKeys::~GuestKeys() {
  UnhookWindowsHookEx(hook_);
}

LRESULT CALLBACK GuestKeys::hook(int code, WPARAM wParam, LPARAM lParam) noexcept {
  // Only a message the loop takes out of the queue, never one it only peeks at.
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST &&
        WindowClasses::takeFormKey(*message)) {
      *message = MSG{message->hwnd, WM_NULL, 0, 0, message->time, message->pt};
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace kel::ui::win32
