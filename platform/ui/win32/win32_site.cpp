#include "platform/ui/win32/win32_site.h"

#include <algorithm>
#include <chrono>

#include "platform/com/errors.h"
#include "platform/error/error.h"
#include "platform/ui/win32/accessible_action.h"
#include "platform/ui/win32/gdi_handles.h"
#include "platform/ui/win32/gdi_painter.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

constexpr UINT_PTR kWakeTimer = 1;
// Posted to itself, so that the control is asked for its description only once the call that
// changed it is over.
constexpr UINT kDescriptionChanged = WM_APP + 1;
// Posted by the site's accessible action "Open panel", as a screen reader does it.
constexpr UINT kOpenAsked = WM_APP + 2;
constexpr const wchar_t* kOpenAction = L"Open panel";

view::Point toPoint(LPARAM lParam) {
  // Signed: a captured mouse may be left of or above the site.
  return view::Point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

Win32Site::Win32Site(ControlHost& host, EventDispatcher& events, const ChildContext& context,
                     int id)
    : host_(&host), events_(&events), fonts_(&context.fonts) {
  const view::Rect r = host.bounds();
  handle_ = CreateWindowExW(
      0, kSiteClass, widen(host.name()).c_str(),
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (host.tabOrder() >= 0 ? WS_TABSTOP : 0), r.left,
      r.top, r.width, r.height, context.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      context.instance, static_cast<MessageTarget*>(this));
  if (!handle_) throw kel::Error("The window part of " + host.name() + " could not be made.");
  host_->attachSite(this);
  if (!host.hasView() &&
      com::succeeded(com::ComPtr<com::Unknown>::retain(&host.control()).query(inPlace_))) {
    activateInPlace(context.parent);
  }
  refreshDescription();
}

void Win32Site::activateInPlace(HWND parent) {
  const view::Rect r = host_->bounds();
  const RECT place{r.left, r.top, r.left + r.width, r.top + r.height};
  // A control that will not be activated is still drawn by the site; its refusal is reported.
  events_->serve([&] {
    controlWindow_ = inPlace_->activate(parent, handle_, place, widen(host_->font().family),
                                        host_->font().pixelHeight);
  });
  if (!controlWindow_) return;
  // The control's window takes the site's place among its siblings, and its tab stop.
  SetWindowPos(controlWindow_, handle_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (host_->tabOrder() >= 0) {
    SetWindowLongPtrW(controlWindow_, GWL_STYLE,
                      GetWindowLongPtrW(controlWindow_, GWL_STYLE) | WS_TABSTOP);
  }
  ShowWindow(handle_, SW_HIDE);
}

Win32Site::~Win32Site() {
  // The control's window lives in the form's: it goes before the form does.
  if (inPlace_) inPlace_->close();
  host_->attachSite(nullptr);
  KillTimer(handle_, kWakeTimer);
  WindowClasses::detach(handle_);
  DestroyWindow(handle_);
}

void Win32Site::invalidate() {
  InvalidateRect(handle_, nullptr, FALSE);
}

void Win32Site::wakeAt(Clock::time_point when) {
  due_ = when;
  armWake();
}

void Win32Site::armWake() {
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due_ - Clock::now()).count();
  // Even a wake-up already due comes from the loop, never inside the control's own call; the
  // system's shortest timer is its floor.
  const auto clamped = std::clamp<decltype(wait)>(wait, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  if (!SetTimer(handle_, kWakeTimer, static_cast<UINT>(clamped), nullptr)) {
    com::throwLastError(GetLastError());
  }
}

void Win32Site::wakeIfDue() {
  // The system's timer may come a tick early; the control must never be woken before its time.
  if (!due_ || Clock::now() < *due_) {
    if (due_) armWake();
    return;
  }
  KillTimer(handle_, kWakeTimer);
  due_.reset();
  events_->serve([this] { host_->wake(); });
}

void Win32Site::descriptionChanged() {
  PostMessageW(handle_, kDescriptionChanged, 0, 0);
}

void Win32Site::refreshDescription() {
  events_->serve([this] {
    // A control that describes nothing keeps the site's name as its text.
    const std::string said = host_->accessibleDescription();
    SetWindowTextW(handle_, widen(said.empty() ? host_->name() : said).c_str());
  });
}

void Win32Site::paintInto(HDC dc) {
  const view::Rect r = host_->bounds();
  const MemoryCanvas canvas(dc, r.width, r.height);
  // A control without a view shows the window's colour, not what the bitmap happened to hold.
  const RECT all{0, 0, r.width, r.height};
  FillRect(canvas.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
  if (inPlace_) {
    const RECT bounds{0, 0, r.width, r.height};
    events_->serve([&] { inPlace_->draw(canvas.get(), bounds); });
  } else {
    GdiPainter painter(canvas.get(), *fonts_, host_->font());
    events_->serve([this, &painter] { host_->paint(painter); });
  }
  BitBlt(dc, 0, 0, r.width, r.height, canvas.get(), 0, 0, SRCCOPY);
}

void Win32Site::mouse(UINT message, LPARAM lParam) {
  const view::Point at = toPoint(lParam);
  const view::MouseButton button = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP
                                       ? view::MouseButton::left
                                       : view::MouseButton::right;
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    SetFocus(handle_);
    // The release comes here even when the mouse has left the site meanwhile.
    SetCapture(handle_);
    events_->serve([this, at, button] { host_->mousePress(at, button); });
  } else {
    if (GetCapture() == handle_) ReleaseCapture();
    events_->serve([this, at, button] { host_->mouseRelease(at, button); });
  }
}

void Win32Site::requestOpen() {
  events_->serve([this] { host_->open(); });
}

LRESULT Win32Site::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      paintInto(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      paintInto(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      mouse(message, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      // Comes in place of the second press; the release after it still comes as one.
      SetFocus(handle_);
      SetCapture(handle_);
      requestOpen();
      return 0;
    case WM_GETDLGCODE: {
      // Enter would go to the dialog manager as the default button's key; the site keeps it.
      const auto* pending = reinterpret_cast<const MSG*>(lParam);
      if (pending && pending->message == WM_KEYDOWN &&
          (pending->wParam == VK_RETURN || pending->wParam == VK_SPACE)) {
        return DLGC_WANTMESSAGE;
      }
      break;
    }
    case WM_KEYDOWN:
      // Bit 30: the key was down already, an auto-repeat.
      if ((wParam == VK_RETURN || wParam == VK_SPACE) && !(lParam & (1L << 30))) {
        requestOpen();
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam != kWakeTimer) break;
      wakeIfDue();
      return 0;
    case kDescriptionChanged:
      refreshDescription();
      return 0;
    case WM_GETOBJECT:
      // What screen readers see of the site: the system's view of a window, plus the action that
      // opens the control, as a double-click or Enter does.
      return answerWithDefaultAction(window, wParam, lParam, kOpenAction, kOpenAsked);
    case kOpenAsked:
      requestOpen();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kel::ui::win32
