#pragma once

#include <windows.h>

#include <functional>

#include "platform/com/com_ptr.h"
#include "platform/com/win32/container/in_place_host.h"
#include "platform/ui/control_host.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/win32/font_cache.h"
#include "platform/ui/win32/view_window.h"
#include "platform/ui/win32/win32_components.h"
#include "platform/ui/win32/window_classes.h"

namespace kel::ui::win32 {

// The place on the window where a hosted control shows itself: a child window of our own class,
// a ViewWindow that paints the control through a GdiPainter, passes it presses and releases of
// the mouse and wakes it when it asked to be woken; what fails in it is served to the form's
// error reporting. What the control says it shows becomes the window's text, which is what
// accessibility clients read of a window like this; their default action on it, "Open panel", opens
// the control as a double-click, Enter or Space does.
//
// A control the system made (one that answers com::win32::InPlaceHost) is hosted the standard
// way instead: activated in place in the form's window at the site's rectangle. A control with a
// window of its own then stands in the site's place, in the stacking and tab order, and the
// site's window hides; one without (windowless, or refusing activation) is drawn by the site
// with IViewObject::Draw. When the site goes, so does the control's hosting.
class Win32Site final : public view::SiteServices,
                        private MessageTarget,
                        private ViewWindow::Content {
 public:
  Win32Site(ControlHost& host, EventDispatcher& events, const ChildContext& context, int id);
  ~Win32Site();
  Win32Site(const Win32Site&) = delete;
  Win32Site& operator=(const Win32Site&) = delete;

  HWND handle() const noexcept { return handle_; }
  // The hosted system control's own window while it is active in place; null otherwise.
  HWND controlWindow() const noexcept { return controlWindow_; }
  const ControlHost& host() const noexcept { return *host_; }

  Clock::time_point now() const override { return Clock::now(); }
  void invalidate() override;
  void wakeAt(Clock::time_point when) override;
  void descriptionChanged() override;

 private:
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept override;
  void paint(HDC canvas, view::Size size) override;
  view::ViewObject* view() const noexcept override { return host_->view(); }
  void run(const std::function<void()>& call) noexcept override;
  void refreshDescription();
  void activateInPlace(HWND parent);

  ControlHost* host_;
  EventDispatcher* events_;
  FontCache* fonts_;
  ViewWindow view_{*this};
  HWND handle_ = nullptr;
  com::ComPtr<com::win32::InPlaceHost> inPlace_;  // for a control the system made
  HWND controlWindow_ = nullptr;
};

}  // namespace kel::ui::win32
