#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "platform/view/geometry.h"
#include "platform/view/view_object.h"

namespace kel::ui::win32 {

// What a window that shows a control's view does alike wherever it stands, a site on a form of
// ours or a face in a system container's window: it paints off screen first, so it never
// flickers, on the system's button face, with the system's focus frame while it has the focus; it
// passes the mouse's presses and releases on, with the mouse captured from the one to the other;
// Enter and Space (kept from the dialog manager) and the posted kOpenAsked open the control; and
// it wakes its content with a one-shot timer when asked to, never before the time asked for. The
// owner's window procedure hands it its messages.
class ViewWindow {
 public:
  // What the window shows, and where what goes wrong in it is reported.
  class Content {
   public:
    // Paints into `canvas`, an off-screen picture of `size` that shows the button face so far.
    virtual void paint(HDC canvas, view::Size size) = 0;
    // The view the mouse and the wake-ups go to; null while there is none.
    virtual view::ViewObject* view() const noexcept = 0;
    // Runs `call`, which calls into the content, and reports what it throws. Never throws.
    virtual void run(const std::function<void()>& call) noexcept = 0;

   protected:
    ~Content() = default;
  };

  // Posted to the window to open its control once the current call is over, as a screen
  // reader's "Open panel" does (see SpokenWords::actionMessage).
  static constexpr UINT kOpenAsked = WM_APP + 20;

  explicit ViewWindow(Content& content) noexcept : content_(&content) {}
  ViewWindow(const ViewWindow&) = delete;
  ViewWindow& operator=(const ViewWindow&) = delete;

  // The window the wake-up timer runs on, once the owner has made it: the shown window itself,
  // or one that lives while none is shown. The owner stops the waking before it goes.
  void setClock(HWND clock) noexcept { clock_ = clock; }

  // Asks for a wake-up at `when`, instead of any asked for before. Throws SystemError when the
  // system gives no timer.
  void wakeAt(view::SiteServices::Clock::time_point when);
  void stopWaking() noexcept;

  // Paints the content off screen, framed as focused where `focused` says, and puts the picture
  // into `dc` at (left, top). Throws SystemError when the picture cannot be put there.
  void paint(HDC dc, int left, int top, view::Size size, bool focused = false);

  // Answers the messages every view window answers alike (painting, printing and erasing the
  // background, the focus coming and going, presses, double-clicks and releases of the mouse,
  // Enter and Space, kOpenAsked, the wake-up timer) on any window of the owner's; nothing for the
  // others.
  std::optional<LRESULT> answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

 private:
  void armWake();
  void wakeIfDue();
  void mouse(HWND window, UINT message, LPARAM lParam);
  void open() noexcept;

  Content* content_;
  HWND clock_ = nullptr;
  std::optional<view::SiteServices::Clock::time_point> due_;  // asked for, until it is given
};

}  // namespace kel::ui::win32
