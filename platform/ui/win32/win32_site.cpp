#include "platform/ui/win32/win32_site.h"

#include <algorithm>
#include <string>

#include "platform/com/errors.h"
#include "platform/error/error.h"
#include "platform/ui/win32/accessible_action.h"
#include "platform/ui/win32/gdi_painter.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

// Posted to itself, so that the control is asked for its description only once the call that
// changed it is over.
constexpr UINT kDescriptionChanged = WM_APP + 1;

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
  if (!handle_) {
    throw kel::Error(Message("The window part of %1$s could not be made.", host.name()));
  }
  view_.setClock(handle_);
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
  view_.stopWaking();
  WindowClasses::detach(handle_);
  DestroyWindow(handle_);
}

void Win32Site::invalidate() {
  InvalidateRect(handle_, nullptr, FALSE);
}

void Win32Site::wakeAt(Clock::time_point when) {
  view_.wakeAt(when);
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

void Win32Site::paint(HDC canvas, view::Size size) {
  if (inPlace_) {
    // A control without a view of ours (a system control the site draws) shows by its own view.
    inPlace_->draw(canvas, RECT{0, 0, size.width, size.height});
  } else {
    GdiPainter painter(canvas, *fonts_, host_->font());
    host_->paint(painter);
  }
}

void Win32Site::run(const std::function<void()>& call) noexcept {
  events_->serve(call);
}

LRESULT Win32Site::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (const auto answered = view_.answer(window, message, wParam, lParam)) return *answered;
  switch (message) {
    case kDescriptionChanged:
      refreshDescription();
      return 0;
    case WM_GETOBJECT: {
      // What screen readers see of the site: the system's view of a window, named for what it
      // hosts, the control's state as its description (the window's text, read from the
      // control once its call was over), and the action that opens the control, as Enter does.
      SpokenWords words;
      words.name = widen(host_->accessibleName());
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
