#pragma once

#include <windows.h>

#include <optional>

#include "platform/ui/control_host.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/win32/font_cache.h"
#include "platform/ui/win32/win32_components.h"
#include "platform/ui/win32/window_classes.h"

namespace kel::ui::win32 {

// The place on the window where a hosted control shows itself: a child window of our own class
// that paints the control through a GdiPainter (off screen first, so it never flickers), passes
// it presses and releases of the mouse, and wakes it with a one-shot timer when it asked to be
// woken. What the control says it shows becomes the window's text, which is what accessibility
// clients read of a window like this.
class Win32Site final : public view::SiteServices, private MessageTarget {
 public:
  Win32Site(ControlHost& host, EventDispatcher& events, const ChildContext& context, int id);
  ~Win32Site();
  Win32Site(const Win32Site&) = delete;
  Win32Site& operator=(const Win32Site&) = delete;

  HWND handle() const noexcept { return handle_; }
  const ControlHost& host() const noexcept { return *host_; }

  Clock::time_point now() const override { return Clock::now(); }
  void invalidate() override;
  void wakeAt(Clock::time_point when) override;
  void descriptionChanged() override;

 private:
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept override;
  void paintInto(HDC dc);
  void mouse(UINT message, LPARAM lParam);
  void refreshDescription();
  void armWake();
  void wakeIfDue();

  ControlHost* host_;
  EventDispatcher* events_;
  FontCache* fonts_;
  HWND handle_ = nullptr;
  std::optional<Clock::time_point> due_;  // the wake-up asked for, until it is given
};

}  // namespace kel::ui::win32
