#pragma once

#include <windows.h>

#include <string>

#include "platform/com/unknown.h"

namespace kel::com::win32 {

// What the window side of a site asks of a system control it shows. A SystemControl answers it
// by this id; a control of our own, with a view object, never does.
class InPlaceHost : public Unknown {
 public:
  static constexpr Iid iid = Guid::literal("{66C18B90-C93F-45B8-877E-6CE203ADCA8C}");

  // Activates the control in place in `parent`, at `place` there, with the window's font as
  // its ambient font. Answers the control's own window, or null when it shows none (it is
  // windowless, or would not be activated): the site then draws it. `siteWindow` is the site's
  // own window, repainted when such a control's picture changes.
  virtual HWND activate(HWND parent, HWND siteWindow, const RECT& place,
                        const std::wstring& fontFamily, int fontPixelHeight) = 0;
  // Draws the control into `dc` within `bounds` (IViewObject::Draw); false when it has no view.
  virtual bool draw(HDC dc, const RECT& bounds) = 0;
  // The site's window goes: the control is let go of in the order controls expect (its event
  // connections, in-place deactivation, Close, the client site). It is not activated again.
  virtual void close() noexcept = 0;

 protected:
  ~InPlaceHost() = default;
};

}  // namespace kel::com::win32
