#include "platform/ui/win32/view_window.h"

#include <algorithm>
#include <chrono>

#include "platform/com/errors.h"
#include "platform/ui/win32/gdi_handles.h"

namespace kel::ui::win32 {

namespace {

using Clock = view::SiteServices::Clock;

constexpr UINT_PTR kWakeTimer = 1;

view::Size clientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return view::Size{client.right, client.bottom};
}

}  // namespace

void ViewWindow::wakeAt(Clock::time_point when) {
  due_ = when;
  armWake();
}

void ViewWindow::stopWaking() noexcept {
  KillTimer(clock_, kWakeTimer);
  due_.reset();
}

void ViewWindow::armWake() {
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due_ - Clock::now()).count();
  // Even a wake-up already due comes from the loop, never inside the content's own call; the
  // system's shortest timer is its floor.
  const auto clamped = std::clamp<decltype(wait)>(wait, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  if (!SetTimer(clock_, kWakeTimer, static_cast<UINT>(clamped), nullptr)) {
    com::throwLastError(GetLastError());
  }
}

void ViewWindow::wakeIfDue() {
  // The system's timer may come a tick early; the content is never woken before its time.
  if (!due_ || Clock::now() < *due_) {
    if (due_) content_->run([this] { armWake(); });
    return;
  }
  stopWaking();
  if (view::ViewObject* const view = content_->view()) content_->run([view] { view->wake(); });
}

void ViewWindow::paint(HDC dc, int left, int top, view::Size size, bool focused) {
  if (size.width <= 0 || size.height <= 0) return;
  const MemoryCanvas canvas(dc, size.width, size.height);
  // Content that paints nothing shows the button face, not what the bitmap happened to hold.
  const RECT all{0, 0, size.width, size.height};
  FillRect(canvas.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
  content_->paint(canvas.get(), size);
  // Where Tab went: the system's focus frame, as on the panel's canvases.
  if (focused) {
    RECT inner{1, 1, size.width - 1, size.height - 1};
    DrawFocusRect(canvas.get(), &inner);
  }
  if (!BitBlt(dc, left, top, size.width, size.height, canvas.get(), 0, 0, SRCCOPY)) {
    com::throwLastError(GetLastError());
  }
}

void ViewWindow::mouse(HWND window, UINT message, LPARAM lParam) {
  // Signed: a captured mouse may be left of or above the window.
  const view::Point at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  const view::MouseButton button =
      message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK
          ? view::MouseButton::left
          : view::MouseButton::right;
  view::ViewObject* const view = content_->view();
  if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK) {
    // Comes in place of a double-click's second press (a window of a class that asks for
    // double-clicks); its release still comes as one. The view takes it as one more press where
    // a click acts, and opens only where a click does nothing.
    SetFocus(window);
    SetCapture(window);
    if (view) content_->run([view, at, button] { view->mouseDoubleClick(at, button); });
  } else if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    SetFocus(window);
    // The release comes here even when the mouse has left the window meanwhile.
    SetCapture(window);
    if (view) content_->run([view, at, button] { view->mousePress(at, button); });
  } else {
    if (GetCapture() == window) ReleaseCapture();
    if (view) content_->run([view, at, button] { view->mouseRelease(at, button); });
  }
}

void ViewWindow::open() noexcept {
  if (view::ViewObject* const view = content_->view()) content_->run([view] { view->open(); });
}

std::optional<LRESULT> ViewWindow::answer(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) noexcept {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT painting;
      const HDC dc = BeginPaint(window, &painting);
      content_->run([&] { paint(dc, 0, 0, clientSize(window), GetFocus() == window); });
      EndPaint(window, &painting);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, FALSE);  // the focus frame comes or goes
      return 0;
    case WM_GETDLGCODE: {
      // Enter would go to the dialog manager as the default button's key, and Space nowhere:
      // the window keeps both.
      const auto* pending = reinterpret_cast<const MSG*>(lParam);
      if (pending && pending->message == WM_KEYDOWN &&
          (pending->wParam == VK_RETURN || pending->wParam == VK_SPACE)) {
        return DLGC_WANTMESSAGE;
      }
      return std::nullopt;
    }
    case WM_KEYDOWN:
      // Bit 30: the key was down already, an auto-repeat.
      if ((wParam == VK_RETURN || wParam == VK_SPACE) && !(lParam & (1L << 30))) {
        open();
        return 0;
      }
      return std::nullopt;
    case kOpenAsked:
      open();
      return 0;
    case WM_PRINTCLIENT:
      // What the window shows, the focus frame too.
      content_->run([&] {
        paint(reinterpret_cast<HDC>(wParam), 0, 0, clientSize(window), GetFocus() == window);
      });
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      mouse(window, message, lParam);
      return 0;
    case WM_TIMER:
      if (window != clock_ || wParam != kWakeTimer) return std::nullopt;
      wakeIfDue();
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace kel::ui::win32
