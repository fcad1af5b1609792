#include "platform/ui/win32/win32_window.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/error/error.h"
#include "platform/ui/component_classes.h"
#include "platform/ui/screen_placement.h"
#include "platform/ui/win32/win32_peer_classes.h"
#include "platform/ui/win32/win32_text_field.h"
#include "platform/ui/win32/win32_text_list.h"
#include "platform/ui/win32/window_picture.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

// Child ids stay clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc.
constexpr int kFirstChildId = 1000;

bool takesFocus(const Component& c) {
  const ComponentClass* known = componentClass(c.kind());
  return known && known->takesFocus;
}

// Top first: the parts that take the focus, tab stops in their tab order and then the others;
// beneath them the frames and labels (and the timers, which have no window), later ones above
// earlier ones.
std::vector<std::size_t> stackingOrder(const Form& form) {
  const auto& all = form.components();
  const auto rank = [&](std::size_t i) {
    const Component& c = *all[i];
    if (!takesFocus(c)) return 2;
    return c.tabOrder() >= 0 ? 0 : 1;
  };
  std::vector<std::size_t> ordered;
  for (std::size_t i = all.size(); i-- > 0;) ordered.push_back(i);
  std::stable_sort(ordered.begin(), ordered.end(), [&](std::size_t a, std::size_t b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return rank(a) == 0 && all[a]->tabOrder() < all[b]->tabOrder();
  });
  return ordered;
}

}  // namespace

Win32FormWindow::OwnedWindow::~OwnedWindow() {
  WindowClasses::detach(handle);
  if (handle) DestroyWindow(handle);
}

Win32FormWindow::Win32FormWindow(Form& form, EventDispatcher& events, const WindowClasses& classes,
                                 FontCache& fonts, std::function<void(Win32FormWindow&)> closed)
    : form_(&form),
      events_(&events),
      closed_(std::move(closed)),
      outer_{form.bounds().width, form.bounds().height} {
  const view::Rect r = form.bounds();
  // On a screen smaller than the window its top-left corner, with the title bar and the
  // buttons, must stay where a person can reach it.
  view::Point at{r.left, r.top};
  const RECT wanted{r.left, r.top, r.left + r.width, r.top + r.height};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    at = keepOnScreen(
        r, view::Rect{work.left, work.top, work.right - work.left, work.bottom - work.top});
  }
  // A top-level window's size is its outer size: the frame comes out of the definition's size.
  window_.handle = CreateWindowExW(0, kFormClass, widen(form.caption()).c_str(),
                                   WS_OVERLAPPEDWINDOW, at.x, at.y, r.width, r.height, nullptr,
                                   nullptr, classes.instance(), static_cast<MessageTarget*>(this));
  if (!window_.handle) {
    throw kel::Error(Message("The window %1$s could not be made.", form.name()));
  }
  // The system keeps a new window within the screen's size before the window can say otherwise
  // (see WM_GETMINMAXINFO); now it can, and the window takes its defined size.
  SetWindowPos(window_.handle, nullptr, 0, 0, r.width, r.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  tips_ = std::make_unique<ToolTips>(window_.handle, classes.instance());
  build(form, ChildContext{window_.handle, classes.instance(), fonts, events, tips_.get()});
}

Win32FormWindow::~Win32FormWindow() {
  timers_.clear();
  sites_.clear();
  children_.clear();
}

void Win32FormWindow::build(Form& form, const ChildContext& context) {
  const auto& all = form.components();
  Win32PeerContext parts{context, 0, children_, sites_, timers_};
  parts.commands = &commands_;
  // A new child window goes to the bottom of its siblings: made top first, they stack right.
  for (const std::size_t index : stackingOrder(form)) {
    parts.id = kFirstChildId + static_cast<int>(index);
    makePeer(win32PeerClasses(), *all[index], parts);
  }
}

HWND Win32FormWindow::child(std::string_view name) const noexcept {
  for (const auto& peer : children_)
    if (peer->component().name() == name) return peer->handle();
  for (const auto& site : sites_)
    if (site->host().name() == name) return site->handle();
  return nullptr;
}

void Win32FormWindow::show() {
  ShowWindow(window_.handle, SW_SHOWNORMAL);
  UpdateWindow(window_.handle);
  SetForegroundWindow(window_.handle);
  if (!focus_) focus_ = GetNextDlgTabItem(window_.handle, nullptr, FALSE);
  if (focus_) SetFocus(focus_);
}

view::Rect Win32FormWindow::frame() const {
  RECT r{};
  GetWindowRect(window_.handle, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

view::Rect Win32FormWindow::screenArea() const {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(window_.handle, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return frame();
  }
  const RECT& work = monitor.rcWork;
  return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

void Win32FormWindow::setFrame(view::Rect place) {
  const view::Point at = keepOnScreen(place, screenArea());
  outer_ = {place.width, place.height};
  SetWindowPos(window_.handle, nullptr, at.x, at.y, place.width, place.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

view::Size Win32FormWindow::outerSize(view::Size inside) const {
  RECT r{0, 0, inside.width, inside.height};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(window_.handle, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window_.handle, GWL_EXSTYLE)));
  return {r.right - r.left, r.bottom - r.top};
}

view::Point Win32FormWindow::toScreen(view::Point inside) const {
  POINT at{inside.x, inside.y};
  ClientToScreen(window_.handle, &at);
  return {at.x, at.y};
}

void Win32FormWindow::captionChanged() {
  SetWindowTextW(window_.handle, widen(form_->caption()).c_str());
}

void Win32FormWindow::requestClose() {
  SendMessageW(window_.handle, WM_CLOSE, 0, 0);
}

void Win32FormWindow::contextMenu(LPARAM at) {
  POINT screen{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  POINT local{8, 8};
  if (screen.x == -1 && screen.y == -1) {
    // From the keyboard (Shift+F10, the menu key): at the window's top-left corner.
    screen = local;
    ClientToScreen(window_.handle, &screen);
  } else {
    local = screen;
    ScreenToClient(window_.handle, &local);
  }
  // Only the window's empty part, its frames and its labels offer the menu.
  const HWND under = ChildWindowFromPointEx(window_.handle, local, CWP_SKIPINVISIBLE);
  if (under && under != window_.handle) {
    const ChildPeer* part = peer(under);
    if (!part) return;
    const ComponentKind kind = part->component().kind();
    if (kind != ComponentKind::label && kind != ComponentKind::groupBox) return;
  }
  commands_.showMenu(window_.handle, screen, *events_);
}

void Win32FormWindow::saveImage(const std::string& path) {
  saveWindowPicture(window_.handle, path);
}

ChildPeer* Win32FormWindow::peer(HWND window) const noexcept {
  if (!window) return nullptr;
  for (const auto& peer : children_)
    if (peer->handle() == window) return peer.get();
  return nullptr;
}

void Win32FormWindow::command(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const auto from = reinterpret_cast<HWND>(lParam);
  // Enter outside a dialog arrives as IDOK from nobody: it presses the focused button, as Space
  // does, and picks the focused list's item.
  if (!from && id == IDOK) {
    ChildPeer* focused = peer(GetFocus());
    if (auto* button = dynamic_cast<ButtonPeer*>(focused)) button->click();
    if (auto* list = dynamic_cast<TextListPeer*>(focused)) list->activateSelected();
    if (auto* field = dynamic_cast<TextFieldPeer*>(focused)) field->enter();
    return;
  }
  // Esc arrives as IDCANCEL from nobody, for the window's command that has it.
  if (!from && id == IDCANCEL) {
    commands_.escape(*events_);
    return;
  }
  if (ChildPeer* sender = peer(from)) sender->command(HIWORD(wParam));
}

LRESULT Win32FormWindow::handleMessage(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept {
  switch (message) {
    case WM_COMMAND:
      command(wParam, lParam);
      return 0;
    case WM_HSCROLL:
      if (ChildPeer* slider = peer(reinterpret_cast<HWND>(lParam))) slider->scrolled();
      return 0;
    case WM_TIMER:
      for (const auto& timer : timers_) {
        if (timer->id() == wParam) {
          timer->tick(*events_);
          return 0;
        }
      }
      break;
    case WM_ACTIVATE:
      // The focus comes back to the control that had it, as in a dialog.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND had = GetFocus();
        if (had && IsChild(window, had)) focus_ = had;
      } else if (!HIWORD(wParam) && focus_) {
        SetFocus(focus_);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (focus_ && IsWindow(focus_)) SetFocus(focus_);
      return 0;
    case WM_GETMINMAXINFO: {
      // A screen smaller than the window must not shrink it: its size is the definition's.
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMaxTrackSize.x = std::max(limits->ptMaxTrackSize.x, outer_.cx);
      limits->ptMaxTrackSize.y = std::max(limits->ptMaxTrackSize.y, outer_.cy);
      const view::Size smallest = form_->minimumSize();
      if (smallest.width > 0 && smallest.height > 0) {
        const view::Size outer = outerSize(smallest);
        limits->ptMinTrackSize.x = outer.width;
        limits->ptMinTrackSize.y = outer.height;
      }
      return 0;
    }
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) form_->resized({LOWORD(lParam), HIWORD(lParam)});
      break;
    case WM_CONTEXTMENU:
      contextMenu(lParam);
      return 0;
    case kShortcutMessage:
      return commands_.press(wParam, *events_) ? 1 : 0;
    case WM_CLOSE:
      // Closing hides the window, which goes with its form; the main window's ends the loop. Its
      // form may keep it open (to ask about changes first).
      if (!form_->mayClose()) return 0;
      ShowWindow(window, SW_HIDE);
      events_->deliver(form_->onClose());
      if (closed_) closed_(*this);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kel::ui::win32
