#include "platform/ui/win32/view_face.h"

#include <exception>

#include "platform/com/errors.h"
#include "platform/text/translate.h"
#include "platform/ui/win32/accessible_action.h"
#include "platform/ui/win32/gdi_painter.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

constexpr const wchar_t* kFaceClass = L"KelmoraControlFace";
// Posted, so that the container and accessibility hear of a change only once the object's own
// call is over.
constexpr UINT kViewChanged = WM_APP + 1;
constexpr UINT kDescriptionChanged = WM_APP + 2;

int registrations = 0;  // the GUI thread's only

[[noreturn]] void lastError() {
  com::throwLastError(GetLastError());
}

}  // namespace

ViewFace::ClassRegistration::ClassRegistration() : instance(codeModule()) {
  if (registrations++ > 0) return;
  WNDCLASSEXW definition{};
  definition.cbSize = sizeof definition;
  // A double-click where a click does nothing opens the object.
  definition.style = CS_DBLCLKS;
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
  // class_ is declared first and so goes last of the members, after ~ViewFace has destroyed the
  // windows; a class with windows left cannot be unregistered.
  if (--registrations == 0) UnregisterClassW(kFaceClass, instance);
}

ViewFace::ViewFace(com::ComPtr<view::ViewObject> view, Font font, std::string name)
    : view_(std::move(view)), font_(std::move(font)), name_(widen(name)) {
  clock_ = CreateWindowExW(0, kFaceClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           class_.instance, static_cast<MessageTarget*>(this));
  if (!clock_) lastError();
  shown_.setClock(clock_);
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
  shown_.stopWaking();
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
  // Cleared before DestroyWindow, so whatever runs during the destruction finds the face closed
  // already.
  const HWND going = std::exchange(display_, nullptr);
  WindowClasses::detach(going);
  DestroyWindow(going);
}

void ViewFace::openControl() noexcept {
  if (view_) run([this] { view_->open(); });
}

void ViewFace::draw(HDC dc, const RECT& bounds) {
  shown_.paint(dc, bounds.left, bounds.top,
               view::Size{bounds.right - bounds.left, bounds.bottom - bounds.top});
}

void ViewFace::paint(HDC canvas, view::Size size) {
  if (!view_) return;
  GdiPainter painter(canvas, fonts_, font_);
  view_->paint(painter, size);
}

void ViewFace::run(const std::function<void()>& call) noexcept {
  try {
    call();
  } catch (const std::exception& error) {
    if (listener_) listener_->failedOnItsOwn(text::said(error));
  }
}

void ViewFace::invalidate() {
  if (display_) {
    InvalidateRect(display_, nullptr, FALSE);
  } else if (!changePosted_ && PostMessageW(clock_, kViewChanged, 0, 0)) {
    // Many invalidations share one notice until it is handled; if the post fails the flag stays
    // false and the next invalidation tries again.
    changePosted_ = true;
  }
}

void ViewFace::wakeAt(Clock::time_point when) {
  shown_.wakeAt(when);
}

void ViewFace::descriptionChanged() {
  if (display_) PostMessageW(clock_, kDescriptionChanged, 0, 0);
}

void ViewFace::refreshDescription() {
  if (!display_ || !view_) return;
  run([this] { SetWindowTextW(display_, widen(view_->accessibleDescription()).c_str()); });
}

LRESULT ViewFace::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  // The clock window is message-only: it is never painted nor clicked, and only it has the timer.
  if (const auto answered = shown_.answer(window, message, wParam, lParam)) return *answered;
  switch (message) {
    case kViewChanged:
      changePosted_ = false;
      if (listener_) listener_->viewChanged();
      return 0;
    case kDescriptionChanged:
      refreshDescription();
      return 0;
    case WM_GETOBJECT: {
      if (window != display_) break;
      // As a site on a form of ours is heard: by its name, the object's state as its
      // description (the window's text, kept up to date), and the action that opens it.
      SpokenWords words;
      words.name = name_;
      words.description = windowText(window);
      words.actionName = openActionName();
      words.actionMessage = ViewWindow::kOpenAsked;
      return answerWithWords(window, wParam, lParam, std::move(words));
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kel::ui::win32
