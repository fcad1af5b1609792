#pragma once

#include <windows.h>

namespace kel::ui::win32 {

// Keys for this module's forms while the message loop is another program's: a DLL of ours in a
// container that knows nothing of our windows. For as long as it lives, a hook on the thread's
// messages gives each key meant for one of them to its form first (see
// WindowClasses::takeFormKey), as our own loop does, and a key taken reaches the container's loop
// as nothing. One per GUI thread; throws SystemError when the system gives no hook.
class GuestKeys {
 public:
  GuestKeys();
  ~GuestKeys();
  GuestKeys(const GuestKeys&) = delete;
  GuestKeys& operator=(const GuestKeys&) = delete;

 private:
  static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) noexcept;

  HHOOK hook_;
};

}  // namespace kel::ui::win32
