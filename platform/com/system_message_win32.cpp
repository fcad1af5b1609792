#include <windows.h>

#include <string>

#include "platform/com/result.h"
#include "platform/win32/wide_text.h"

namespace kel::com {

// The system's message table first; it lacks texts for some codes (several DISP_E_* under
// Wine), and for those ours stands in.
std::string systemMessage(HResult code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text ? text : L"", text ? length : 0);
  if (text) LocalFree(text);
  // The table's texts end with a line break, which a message box does not want.
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
    wide.pop_back();
  }
  return wide.empty() ? ownMessage(code) : narrow(wide);
}

}  // namespace kel::com
