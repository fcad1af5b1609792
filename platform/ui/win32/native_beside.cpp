#include "platform/ui/win32/native_beside.h"

#include <algorithm>

namespace kel::ui::win32 {

namespace {

view::Rect rectOf(const RECT& r) {
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

BOOL CALLBACK addButton(HWND child, LPARAM data) {
  wchar_t name[16];
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  const LONG_PTR kind = style & BS_TYPEMASK;
  if (!IsWindowVisible(child) || GetClassNameW(child, name, 16) == 0 ||
      lstrcmpiW(name, L"Button") != 0 || (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON)) {
    return TRUE;
  }
  RECT r{};
  GetWindowRect(child, &r);
  auto& buttons = *reinterpret_cast<std::optional<RECT>*>(data);
  if (!buttons) {
    buttons = r;
  } else {
    buttons = RECT{std::min(buttons->left, r.left), std::min(buttons->top, r.top),
                   std::max(buttons->right, r.right), std::max(buttons->bottom, r.bottom)};
  }
  return TRUE;
}

}  // namespace

std::optional<Beside> besideWindow(HWND window) {
  const HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr;
  RECT frame{};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!top || !GetWindowRect(top, &frame) ||
      !GetMonitorInfoW(MonitorFromWindow(top, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return std::nullopt;
  }
  std::optional<RECT> buttons;
  EnumChildWindows(top, &addButton, reinterpret_cast<LPARAM>(&buttons));
  return Beside{rectOf(frame), rectOf(buttons.value_or(frame)), rectOf(monitor.rcWork)};
}

}  // namespace kel::ui::win32
