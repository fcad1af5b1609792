#include "platform/ui/win32/win32_save_dialog.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/error/error.h"
#include "platform/text/translate.h"
#include "platform/ui/win32/window_classes.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide_text.h"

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

// The user's documents folder, where a first dialog starts rather than in the folder the program
// was started from (for an installed program, where it is installed); empty when the system
// does not say.
std::wstring documentsFolder() {
  static auto* const folderPath =
      systemFunction<decltype(SHGetFolderPathW)>(L"shell32.dll", "SHGetFolderPathW");
  wchar_t path[MAX_PATH]{};
  if (!folderPath || FAILED(folderPath(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
    return {};
  return path;
}

}  // namespace

std::optional<std::wstring> runSaveDialog(const std::wstring& title,
                                          const std::wstring& suggestedName) {
  return runFileDialog(FileDialogRequest{true, title, L"", suggestedName, L"", {}});
}

std::optional<std::wstring> runFileDialog(const FileDialogRequest& request) {
  std::vector<wchar_t> path(kPathRoom, L'\0');
  request.suggestedName.copy(path.data(),
                             std::min<std::size_t>(request.suggestedName.size(), kPathRoom - 1));
  // "Name (*.a;*.b)\0*.a;*.b\0All files (*.*)\0*.*\0\0"
  std::wstring filter;
  std::wstring extension;
  if (!request.patterns.empty()) {
    std::wstring patterns;
    for (const std::wstring& pattern : request.patterns)
      patterns += (patterns.empty() ? L"" : L";") + pattern;
    filter += request.filterName + L" (" + patterns + L")" + L'\0' + patterns + L'\0';
    if (request.patterns.front().starts_with(L"*.")) extension = request.patterns.front().substr(2);
  }
  filter += widen(text::tr("All files")) + L" (*.*)" + L'\0' + L"*.*" + L'\0' + L'\0';
  OPENFILENAMEW ask{};
  ask.lStructSize = sizeof ask;
  ask.hwndOwner = nullptr;
  ask.lpstrFile = path.data();
  ask.nMaxFile = kPathRoom;
  ask.lpstrTitle = request.title.c_str();
  ask.lpstrFilter = request.patterns.empty() ? nullptr : filter.c_str();
  const std::wstring start = request.folder.empty() ? documentsFolder() : request.folder;
  ask.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  ask.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  ask.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
              (request.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  static auto* const askSave =
      systemFunction<decltype(GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW");
  static auto* const askOpen =
      systemFunction<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
  static auto* const whyNot =
      systemFunction<decltype(CommDlgExtendedError)>(L"comdlg32.dll", "CommDlgExtendedError");
  auto* const dialog = request.save ? askSave : askOpen;
  if (!dialog || !whyNot) {
    throw kel::Error(request.save
                         ? Message("The dialog that asks where to save is not there.")
                         : Message("The dialog that asks which file to open is not there."));
  }
  const MessageFilter keys;
  if (dialog(&ask)) return std::wstring(path.data());
  if (const DWORD error = whyNot(); error != 0) {
    throw kel::Error(
        request.save
            ? Message("The dialog that asks where to save could not be shown (error %1$s).", error)
            : Message("The dialog that asks which file to open could not be shown (error %1$s).",
                      error));
  }
  return std::nullopt;
}

}  // namespace kel::ui::win32
