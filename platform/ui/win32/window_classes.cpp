#include "platform/ui/win32/window_classes.h"

#include <commctrl.h>

#include "platform/com/errors.h"
#include "platform/ui/win32/win32_commands.h"

namespace kel::ui::win32 {

namespace {

int registrations = 0;  // the GUI thread's only
constexpr int kProgramIcon = 1;

void registerClass(HINSTANCE instance, const wchar_t* name, HBRUSH background, UINT style = 0) {
  WNDCLASSEXW definition{};
  definition.cbSize = sizeof definition;
  definition.style = style;
  definition.lpfnWndProc = &WindowClasses::route;
  definition.hInstance = instance;
  definition.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The program's own icon, icon group 1 of the module or else of the exe that runs it, in the
  // title bar and on the taskbar, each at the size the system draws there; without one (a
  // test's) the system's.
  const auto icon = [instance](int metricX, int metricY) {
    for (const HINSTANCE from : {instance, GetModuleHandleW(nullptr)}) {
      if (const HANDLE found =
              LoadImageW(from, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON,
                         GetSystemMetrics(metricX), GetSystemMetrics(metricY), LR_SHARED))
        return static_cast<HICON>(found);
    }
    return HICON{};
  };
  definition.hIcon = icon(SM_CXICON, SM_CYICON);
  definition.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
  if (!definition.hIcon) definition.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  definition.hbrBackground = background;
  definition.lpszClassName = name;
  if (!RegisterClassExW(&definition)) com::throwLastError(GetLastError());
}

}  // namespace

HINSTANCE codeModule() noexcept {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&codeModule), &module);
  return module;
}

// Window procedures run inside the system's code: nothing may unwind through them. Handlers
// reach the program only through the EventDispatcher, which catches; anything else escaping
// here is a fault of the layer and ends the program.
LRESULT CALLBACK WindowClasses::route(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* target = reinterpret_cast<MessageTarget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!target) return DefWindowProcW(window, message, wParam, lParam);
  return target->handleMessage(window, message, wParam, lParam);
}

WindowClasses::WindowClasses() : instance_(codeModule()) {
  if (registrations++ > 0) return;
  // The track bar is a common control: its class exists once the library is asked for it.
  INITCOMMONCONTROLSEX common{};
  common.dwSize = sizeof common;
  common.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&common);
  try {
    // Forms have the system's button-face colour; a site paints all of itself.
    registerClass(instance_, kFormClass, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // A double-click on a site opens its control.
    registerClass(instance_, kSiteClass, nullptr, CS_DBLCLKS);
    registerClass(instance_, kToolkitClass, nullptr);
    // A canvas paints all of itself, off screen first.
    registerClass(instance_, kCanvasClass, nullptr);
  } catch (...) {
    UnregisterClassW(kFormClass, instance_);
    UnregisterClassW(kSiteClass, instance_);
    UnregisterClassW(kToolkitClass, instance_);
    --registrations;
    throw;
  }
}

WindowClasses::~WindowClasses() {
  if (--registrations > 0) return;
  UnregisterClassW(kCanvasClass, instance_);
  UnregisterClassW(kToolkitClass, instance_);
  UnregisterClassW(kSiteClass, instance_);
  UnregisterClassW(kFormClass, instance_);
}

void WindowClasses::attach(HWND window, MessageTarget& target) noexcept {
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&target));
}

void WindowClasses::detach(HWND window) noexcept {
  if (window) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

bool WindowClasses::isOwn(const wchar_t* name) noexcept {
  for (const wchar_t* own : {kFormClass, kSiteClass, kToolkitClass, kCanvasClass})
    if (lstrcmpW(name, own) == 0) return true;
  return false;
}

bool WindowClasses::isForm(HWND window) noexcept {
  wchar_t name[32];
  return window && GetClassNameW(window, name, 32) > 0 && lstrcmpW(name, kFormClass) == 0 &&
         reinterpret_cast<HINSTANCE>(GetClassLongPtrW(window, GCLP_HMODULE)) == codeModule();
}

bool WindowClasses::takeFormKey(MSG& message) noexcept {
  const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (!isForm(root)) return false;
  // A form's shortcuts come before its controls see the key.
  const bool maybeShortcut =
      (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
      ((GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000) ||
       (message.wParam >= VK_F1 && message.wParam <= VK_F24));
  if (maybeShortcut && SendMessageW(root, kShortcutMessage, message.wParam, 0) != 0) return true;
  return IsDialogMessageW(root, &message) != FALSE;
}

}  // namespace kel::ui::win32
