#include "platform/ui/win32/view_face.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/com/errors.h"
#include "platform/ui/win32/gdi_handles.h"
#include "platform/ui/win32/gdi_painter.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

constexpr const wchar_t* kFaceClass = L"KelmoraControlFace";
constexpr UINT_PTR kWakeTimer = 1;
// Posted, so that the container and accessibility hear of a change only once the object's own
// call is over.
constexpr UINT kViewChanged = WM_APP + 1;
constexpr UINT kDescriptionChanged = WM_APP + 2;

int registrations = 0;  // the GUI thread's only

HINSTANCE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

[[noreturn]] void lastError() {
  com::throwLastError(GetLastError());
}

}  // namespace

ViewFace::ClassRegistration::ClassRegistration() : instance(thisModule()) {
  if (registrations++ > 0) return;
  WNDCLASSEXW definition{};
  definition.cbSize = sizeof definition;
  definition.lpfnWndProc = &WindowClasses::route;
  definition.hInstance = instance;
  definition.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  definition.lpszClassName = kFaceClass;
  if (!RegisterClassExW(&definition)) {
    --registrations;
    lastError();
  }
}

ViewFace::ClassRegistration::~ClassRegistration() {
  if (--registrations == 0) UnregisterClassW(kFaceClass, instance);
}

ViewFace::ViewFace(com::ComPtr<view::ViewObject> view, Font font)
    : view_(std::move(view)), font_(std::move(font)) {
  clock_ = CreateWindowExW(0, kFaceClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           class_.instance, static_cast<MessageTarget*>(this));
  if (!clock_) lastError();
  view_->setSite(this);
}

ViewFace::~ViewFace() {
  detach();
  close();
  WindowClasses::detach(clock_);
  DestroyWindow(clock_);
}

void ViewFace::detach() noexcept {
  if (!view_) return;
  KillTimer(clock_, kWakeTimer);
  due_.reset();
  view_->setSite(nullptr);
  view_.reset();
}

HWND ViewFace::open(HWND parent, const RECT& place) {
  if (display_) return display_;
  const std::string said = view_ ? view_->accessibleDescription() : std::string();
  display_ = CreateWindowExW(0, kFaceClass, widen(said).c_str(),
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, place.left,
                             place.top, place.right - place.left, place.bottom - place.top, parent,
                             nullptr, class_.instance, static_cast<MessageTarget*>(this));
  if (!display_) lastError();
  return display_;
}

void ViewFace::place(const RECT& place, const RECT&) noexcept {
  if (!display_) return;
  MoveWindow(display_, place.left, place.top, place.right - place.left, place.bottom - place.top,
             TRUE);
}

void ViewFace::close() noexcept {
  if (!display_) return;
  if (GetCapture() == display_) ReleaseCapture();
  const HWND going = std::exchange(display_, nullptr);
  WindowClasses::detach(going);
  DestroyWindow(going);
}

void ViewFace::draw(HDC dc, const RECT& bounds) {
  paintInto(dc, bounds.left, bounds.top,
            view::Size{bounds.right - bounds.left, bounds.bottom - bounds.top});
}

void ViewFace::paintInto(HDC dc, int left, int top, view::Size size) {
  if (size.width <= 0 || size.height <= 0) return;
  const MemoryCanvas canvas(dc, size.width, size.height);
  // An object that paints nothing shows the system's button face, not what the bitmap held.
  const RECT all{0, 0, size.width, size.height};
  FillRect(canvas.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
  if (view_) {
    GdiPainter painter(canvas.get(), fonts_, font_);
    view_->paint(painter, size);
  }
  if (!BitBlt(dc, left, top, size.width, size.height, canvas.get(), 0, 0, SRCCOPY)) lastError();
}

template <class Work>
void ViewFace::guarded(Work&& work) noexcept {
  try {
    work();
  } catch (const std::exception& error) {
    if (listener_) listener_->failedOnItsOwn(error.what());
  }
}

void ViewFace::invalidate() {
  if (display_) {
    InvalidateRect(display_, nullptr, FALSE);
  } else if (!changePosted_ && PostMessageW(clock_, kViewChanged, 0, 0)) {
    changePosted_ = true;
  }
}

void ViewFace::wakeAt(Clock::time_point when) {
  due_ = when;
  armWake();
}

void ViewFace::armWake() {
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due_ - Clock::now()).count();
  // Even a wake-up already due comes from the loop, never inside the object's own call.
  const auto clamped = std::clamp<decltype(wait)>(wait, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  if (!SetTimer(clock_, kWakeTimer, static_cast<UINT>(clamped), nullptr)) lastError();
}

void ViewFace::wakeIfDue() {
  // The system's timer may come a tick early; the object is never woken before its time.
  if (!due_ || Clock::now() < *due_) {
    if (due_) guarded([this] { armWake(); });
    return;
  }
  KillTimer(clock_, kWakeTimer);
  due_.reset();
  guarded([this] {
    if (view_) view_->wake();
  });
}

void ViewFace::descriptionChanged() {
  if (display_) PostMessageW(clock_, kDescriptionChanged, 0, 0);
}

void ViewFace::refreshDescription() {
  if (!display_ || !view_) return;
  guarded([this] { SetWindowTextW(display_, widen(view_->accessibleDescription()).c_str()); });
}

void ViewFace::mouse(UINT message, LPARAM lParam) {
  if (!view_) return;
  // Signed: a captured mouse may be left of or above the face.
  const view::Point at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  const view::MouseButton button = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP
                                       ? view::MouseButton::left
                                       : view::MouseButton::right;
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    SetFocus(display_);
    SetCapture(display_);
    guarded([this, at, button] { view_->mousePress(at, button); });
  } else {
    if (GetCapture() == display_) ReleaseCapture();
    guarded([this, at, button] { view_->mouseRelease(at, button); });
  }
}

LRESULT ViewFace::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_PAINT: {
      if (window != display_) break;
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      RECT client{};
      GetClientRect(window, &client);
      guarded([&] { paintInto(dc, 0, 0, view::Size{client.right, client.bottom}); });
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(window, &client);
      guarded([&] {
        paintInto(reinterpret_cast<HDC>(wParam), 0, 0, view::Size{client.right, client.bottom});
      });
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      mouse(message, lParam);
      return 0;
    case WM_TIMER:
      if (wParam != kWakeTimer) break;
      wakeIfDue();
      return 0;
    case kViewChanged:
      changePosted_ = false;
      if (listener_) listener_->viewChanged();
      return 0;
    case kDescriptionChanged:
      refreshDescription();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kel::ui::win32
