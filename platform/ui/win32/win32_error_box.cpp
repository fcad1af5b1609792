#include "platform/ui/win32/win32_error_box.h"

#include <algorithm>

#include "platform/ui/screen_placement.h"

namespace kel::ui::win32 {

namespace {

constexpr UINT kBoxStyle = MB_OK | MB_ICONERROR;
constexpr const wchar_t* kRecordProperty = L"KelmoraErrorBox";

// A box from the moment the system makes its window until MessageBox returns: it lives on the
// stack of runErrorBox, which outlasts the window.
struct Record {
  const ErrorBoxRequest* request;
  HHOOK hook = nullptr;
  WNDPROC original = nullptr;
  bool closed = false;

  void close() {
    if (closed) return;
    closed = true;
    if (request->closed) request->closed();
  }
};

// The box whose window is about to be made. One GUI thread, and MessageBox makes its window
// before it runs any loop, so there is never more than one.
thread_local Record* creating = nullptr;

view::Rect rectOf(const RECT& r) {
  return view::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

RECT within(HWND child, HWND parent) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The box's window procedure in front of the system's: it places the box once the system has
// laid it out, and tells of its end. OK only hides a box whose loop waits under a newer box's,
// so hiding counts as closing.
LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* record = static_cast<Record*>(GetPropW(box, kRecordProperty));
  if (!record) return DefDlgProcW(box, message, wParam, lParam);
  const WNDPROC original = record->original;
  switch (message) {
    case WM_INITDIALOG: {
      const LRESULT result = CallWindowProcW(original, box, message, wParam, lParam);
      // Owned, it stays above its window and goes with it, and the window stays enabled.
      const HWND owner = record->request->beside;
      if (owner && IsWindow(owner)) {
        SetWindowLongPtrW(box, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
      }
      placeErrorBoxWindow(box, record->request->slot, owner, record->request->keepClear);
      if (record->request->opened) record->request->opened(box);
      return result;
    }
    case WM_WINDOWPOSCHANGED:
      if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW) != 0)
        record->close();
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      RemovePropW(box, kRecordProperty);
      record->close();
      break;
    default:
      break;
  }
  return CallWindowProcW(original, box, message, wParam, lParam);
}

// Sees the box's window made, and puts boxProcedure in front of it before its first message.
LRESULT CALLBACK watchCreation(int code, WPARAM wParam, LPARAM lParam) {
  Record* record = creating;
  if (code == HCBT_CREATEWND && record) {
    const auto window = reinterpret_cast<HWND>(wParam);
    wchar_t name[16];
    if (GetClassNameW(window, name, 16) > 0 && lstrcmpW(name, L"#32770") == 0) {
      creating = nullptr;
      UnhookWindowsHookEx(record->hook);
      record->hook = nullptr;
      SetPropW(window, kRecordProperty, record);
      record->original = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&boxProcedure)));
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() { ReleaseDC(window_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const noexcept { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace

void runErrorBox(const ErrorBoxRequest& request) {
  Record record{&request};
  record.hook = SetWindowsHookExW(WH_CBT, &watchCreation, nullptr, GetCurrentThreadId());
  if (record.hook) creating = &record;
  MessageBoxW(nullptr, request.text.c_str(), request.title.c_str(), kBoxStyle);
  if (record.hook) UnhookWindowsHookEx(record.hook);
  if (creating == &record) creating = nullptr;
  record.close();
}

void placeErrorBoxWindow(HWND box, int slot, HWND beside,
                         const std::optional<view::Rect>& keepClear) {
  if (!beside || !IsWindow(beside)) return;
  RECT main{};
  RECT own{};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetWindowRect(beside, &main) || !GetWindowRect(box, &own) ||
      !GetMonitorInfoW(MonitorFromWindow(beside, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;  // the system's own place it is, then
  }
  const view::Rect size = rectOf(own);
  const view::Point at = placeErrorBox(slot, rectOf(main), view::Size{size.width, size.height},
                                       rectOf(monitor.rcWork), keepClear);
  SetWindowPos(box, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void setErrorBoxText(HWND box, const std::wstring& text) {
  // The text is the one static that is no icon.
  HWND label = nullptr;
  for (HWND child = FindWindowExW(box, nullptr, L"Static", nullptr); child && !label;
       child = FindWindowExW(box, child, L"Static", nullptr)) {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) label = child;
  }
  if (!label) return;
  const RECT was = within(label, box);
  const int width = was.right - was.left;
  const int height = was.bottom - was.top;
  RECT need{0, 0, width, 0};
  {
    const WindowDc dc(label);
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = font ? SelectObject(dc.get(), font) : nullptr;
    DrawTextW(dc.get(), text.c_str(), -1, &need,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    if (previous) SelectObject(dc.get(), previous);
  }
  SetWindowTextW(label, text.c_str());
  const int grow = std::max(0, static_cast<int>(need.bottom - need.top) - height);
  if (grow == 0) return;
  // One more line: the text taller, the button lower, the box taller by as much.
  constexpr UINT kResize = SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(label, nullptr, 0, 0, width, height + grow, kResize | SWP_NOMOVE);
  for (HWND button = FindWindowExW(box, nullptr, L"Button", nullptr); button;
       button = FindWindowExW(box, button, L"Button", nullptr)) {
    const RECT at = within(button, box);
    SetWindowPos(button, nullptr, at.left, at.top + grow, 0, 0, kResize | SWP_NOSIZE);
  }
  RECT outer{};
  GetWindowRect(box, &outer);
  SetWindowPos(box, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + grow,
               kResize | SWP_NOMOVE);
  InvalidateRect(box, nullptr, TRUE);
}

}  // namespace kel::ui::win32
