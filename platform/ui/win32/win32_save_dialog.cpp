#include "platform/ui/win32/win32_save_dialog.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/error/error.h"
#include "platform/ui/win32/system_function.h"
#include "platform/ui/win32/window_classes.h"

namespace kel::ui::win32 {

namespace {

// Room for the longest path the dialog can give.
constexpr DWORD kPathRoom = 32768;

thread_local bool filtering = false;

// A modal loop hands every message to the thread's message filter before it dispatches it (the
// dialog manager calls it first). Keys for one of our forms go to that form's dialog manager,
// as the toolkit's own loop does; the dialog's loop then leaves them alone.
LRESULT CALLBACK formKeys(int code, WPARAM wParam, LPARAM lParam) {
  auto* message = reinterpret_cast<MSG*>(lParam);
  if (code >= 0 && !filtering && message && message->hwnd) {
    const HWND root = GetAncestor(message->hwnd, GA_ROOT);
    if (WindowClasses::isForm(root)) {
      // IsDialogMessage asks the filter again: that call is let through.
      filtering = true;
      const BOOL handled = IsDialogMessageW(root, message);
      filtering = false;
      if (handled) return TRUE;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class MessageFilter {
 public:
  MessageFilter()
      : hook_(SetWindowsHookExW(WH_MSGFILTER, &formKeys, nullptr, GetCurrentThreadId())) {}
  ~MessageFilter() {
    if (hook_) UnhookWindowsHookEx(hook_);
  }
  MessageFilter(const MessageFilter&) = delete;
  MessageFilter& operator=(const MessageFilter&) = delete;

 private:
  HHOOK hook_;
};

}  // namespace

std::optional<std::wstring> runSaveDialog(const std::wstring& title,
                                          const std::wstring& suggestedName) {
  std::vector<wchar_t> path(kPathRoom, L'\0');
  suggestedName.copy(path.data(), std::min<std::size_t>(suggestedName.size(), kPathRoom - 1));
  OPENFILENAMEW ask{};
  ask.lStructSize = sizeof ask;
  ask.hwndOwner = nullptr;
  ask.lpstrFile = path.data();
  ask.nMaxFile = kPathRoom;
  ask.lpstrTitle = title.c_str();
  ask.Flags =
      OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  static auto* const ask_ =
      systemFunction<decltype(GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW");
  static auto* const whyNot =
      systemFunction<decltype(CommDlgExtendedError)>(L"comdlg32.dll", "CommDlgExtendedError");
  if (!ask_ || !whyNot) throw kel::Error("The dialog that asks where to save is not there.");
  const MessageFilter keys;
  if (ask_(&ask)) return std::wstring(path.data());
  if (const DWORD error = whyNot(); error != 0) {
    throw kel::Error("The dialog that asks where to save could not be shown (error " +
                     std::to_string(error) + ").");
  }
  return std::nullopt;
}

}  // namespace kel::ui::win32
